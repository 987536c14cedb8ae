# The journal of the sample travel as Chromium loads it: every image and drawing decodes,
# and in a frame as wide as a phone each sheet keeps its own size (its labels readable)
# and links to its drawing. A probe page beside the journal frames it and writes what it
# found into its own DOM, which --dump-dom prints; the journal itself holds no script.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${TOOL} html ${INPUT} --out ${OUTPUT}/journal RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "itinerix-tool html exited with ${result}")
endif()
file(WRITE ${OUTPUT}/probe.html [=[<!DOCTYPE html>
<html><body><iframe id="journal" src="journal/index.html" width="400" height="600"></iframe>
<script>
document.getElementById('journal').onload = function () {
  const images = Array.from(this.contentDocument.images);
  const lines = images.map(i => (i.complete && i.naturalWidth > 0 ? 'loaded ' : 'broken ') + i.getAttribute('src'));
  for (const i of this.contentDocument.querySelectorAll('.sheet-drawing')) {
    const link = i.closest('a');
    lines.push('drawing ' + i.getAttribute('src') + ' shown ' + Math.round(i.getBoundingClientRect().width) + ' of ' +
               i.naturalWidth + ' linked ' + (link ? link.getAttribute('href') : 'nowhere'));
  }
  const out = document.createElement('pre');
  out.textContent = lines.join('\n') + '\nimages ' + images.length;
  document.body.appendChild(out);
};
</script></body></html>
]=])
# Chromium refuses to start as root with its sandbox; a user keeps it. Its background
# connections stay off, and it starts from an empty profile of its own.
set(sandbox "")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(sandbox --no-sandbox)
endif()
execute_process(COMMAND ${CHROMIUM} --headless=new ${sandbox} --disable-gpu --disable-quic --no-first-run
                        --disable-background-networking --disable-component-update --disable-sync
                        --user-data-dir=${OUTPUT}/profile --allow-file-access-from-files
                        --virtual-time-budget=10000 --dump-dom file://${OUTPUT}/probe.html
                RESULT_VARIABLE result OUTPUT_VARIABLE dom ERROR_QUIET TIMEOUT 120)
string(REGEX MATCH "<pre>[^<]*</pre>" found "${dom}")
if(NOT result EQUAL 0 OR found MATCHES "broken " OR NOT found MATCHES "images 6</pre>")
  message(FATAL_ERROR "exit ${result}; the sample's journal should show 2 drawings and 4 images, all loaded:\n${dom}")
endif()
foreach(sheet 1 2)
  if(NOT found MATCHES "drawing sheet-${sheet}.svg shown 1100 of 1100 linked sheet-${sheet}.svg\n")
    message(FATAL_ERROR "at a phone's width sheet ${sheet} should keep its 1100 pixels and link to its drawing:\n${found}")
  endif()
endforeach()
message(STATUS "${found}")
