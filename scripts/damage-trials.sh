#!/usr/bin/env bash
# Damages a travel file at every position, as a disk, a transfer or a hand edit would, and
# counts what opening the damaged copies tells: one trial for every byte deleted and one for
# every length the file is cut to. Then opens files that are no travel. Needs a built
# itinerix-tool (build/tool by default).
# Usage: damage-trials.sh [travel file] [tool]      e.g. damage-trials.sh examples/default.trv
#
# A trial loses an object when an element of the intact file is no longer among what the
# damaged copy reads (by its number, or for pictures and sections by their place in their
# sheet or route), or is read more often; it changes a field silently when check exits 0
# although an object read holds another value in a field the deleted byte was not in.
# Deleting a byte of a name or a number changes that field, which nothing can notice:
# those are not counted.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
travel=${1:-$root/examples/default.trv}
tool=${2:-$root/build/tool/itinerix-tool}
[[ -x $tool ]] || { echo "no $tool: build the project first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$travel" "$tool" "$work" <<'PYTHON'
import collections, concurrent.futures, os, re, subprocess, sys

travel, tool, work = sys.argv[1:4]
original = open(travel, 'rb').read()

START = re.compile(rb'<(AUTHOR|TRAVEL|MAP|PLACE|WAY|PICTURE|ROUTE|SECTION)([ >])([^>]*)>')
ATTRIBUTE = re.compile(rb'(\S+?)="([^"]*)"')
DESCRIPTION = re.compile(rb'<DESCRIPTION>(.*?)</DESCRIPTION>', re.S)
NUMBER = {b'MAP': b'mapId', b'PLACE': b'placeId', b'WAY': b'wayId', b'ROUTE': b'routeId'}

def objects(text):
    """The elements of a file as this program writes it: kind, identity, fields, and
    where each field's value lies in the text."""
    found, sheet, route, counts = [], None, None, collections.Counter()
    for m in START.finditer(text):
        kind = m.group(1)
        fields, spans = {}, {}
        base = m.start(3)
        for a in ATTRIBUTE.finditer(m.group(3)):
            fields[a.group(1)] = a.group(2)
            spans[a.group(1)] = (base + a.start(2), base + a.end(2))
        if kind != b'AUTHOR':
            d = DESCRIPTION.search(text, m.end())
            if d:
                fields[b'description'] = d.group(1)
                spans[b'description'] = (d.start(1), d.end(1))
        if kind == b'MAP':
            sheet = fields.get(b'mapId')
        if kind == b'ROUTE':
            route = fields.get(b'routeId')
        if kind in NUMBER:
            identity = (kind, fields.get(NUMBER[kind]))
        elif kind in (b'PICTURE', b'SECTION'):
            parent = sheet if kind == b'PICTURE' else route
            counts[(kind, parent)] += 1
            identity = (kind, parent, counts[(kind, parent)])
        else:
            identity = (kind,)
        found.append((identity, fields, spans))
    return found

intact = objects(original)

def field_at(position):
    for identity, _, spans in intact:
        for name, (begin, end) in spans.items():
            if begin <= position < end:
                return identity, name
    return None, None

def judge(damaged, position):
    """('refused'|'lost'|'changed'|'same', warned)"""
    path = os.path.join(work, 'trial-%d.trv' % os.getpid())
    saved = path + '.saved.trv'
    with open(path, 'wb') as f:
        f.write(damaged)
    check = subprocess.run([tool, 'check', path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if check.returncode == 1:
        return 'refused', False
    subprocess.run([tool, 'resave', path, saved], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    read = objects(open(saved, 'rb').read())
    os.remove(saved)
    touched, touched_field = field_at(position) if position is not None else (None, None)
    # An object whose number lost a digit is that object still, under another number.
    skip = touched if touched is not None and touched[0] in NUMBER and touched_field == NUMBER[touched[0]] else None
    expected = collections.Counter(i for i, _, _ in intact if i != skip)
    got = collections.Counter(i for i, _, _ in read)
    warned = check.returncode == 2
    # A number that lost a digit may now be another object's: one more of that is no loss.
    doubled = any(got[i] > expected[i] for i in got if i in expected)
    if any(got[i] < n for i, n in expected.items()) or (doubled and skip is None):
        return 'lost', warned
    # Nothing lost: the objects of each kind are read in the order of the intact file.
    read_by_kind = collections.defaultdict(list)
    for identity, fields, _ in read:
        read_by_kind[identity[0]].append(fields)
    seen = collections.Counter()
    for identity, fields, _ in intact:
        kind = identity[0]
        seen[kind] += 1
        other = read_by_kind[kind][seen[kind] - 1]
        for name in set(fields) | set(other):
            if identity == touched and name == touched_field:
                continue
            if fields.get(name) != other.get(name):
                return 'changed', warned
    return 'same', warned

def trials(kind):
    if kind == 'deleted':
        return [(original[:i] + original[i + 1:], i) for i in range(len(original))]
    return [(original[:n], None) for n in range(len(original))]

def run(args):
    return judge(*args)

for kind in ('deleted', 'cut'):
    cases = trials(kind)
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, (os.cpu_count() or 2) - 2)) as pool:
        results = list(pool.map(run, cases, chunksize=64))
    tally = collections.Counter(results)
    lost = tally[('lost', True)] + tally[('lost', False)]
    what = 'a byte deleted, each byte' if kind == 'deleted' else 'cut short, at each length'
    print('%s of %s: %d trials' % (what, os.path.basename(travel), len(cases)))
    print('  refused as no travel:           %6d' % (tally[('refused', False)]))
    print('  lose an object:                 %6d, of which warned %d' % (lost, tally[('lost', True)]))
    print('  change a field, warned:         %6d' % tally[('changed', True)])
    print('  change a field silently:        %6d' % tally[('changed', False)])
    print('  change nothing else, warned:    %6d' % tally[('same', True)])
    print('  change nothing else, silent:    %6d' % tally[('same', False)])
    silent = [i for i, r in enumerate(results) if r in (('lost', False), ('changed', False))]
    for i in silent:
        around = original[max(0, i - 30):i] + b'[' + original[i:i + 1] + b']' + original[i + 1:i + 12]
        print('  silent at %5d: %s' % (i, around.decode('utf-8', 'replace').replace('\r', ' ').replace('\n', ' ').replace('\t', ' ')))
PYTHON

# Files that are no travel: check must refuse each (exit 1) and resave must leave it as it was.
echo "files that are no travel:"
printf '%-28s %-6s %-7s %s\n' file check resave kept
cp "$root/README.md" "$work/readme.trv"
cp "$root/dist/travel.xsd" "$work/schema.trv"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$travel"; } > "$work/utf16.trv"
python3 -c "import sys; d=open(sys.argv[1],'rb').read(); i=d.find(b'placeName=\"')+11; open(sys.argv[2],'wb').write(d[:i]+b'\0'+d[i:])" \
  "$travel" "$work/nul.trv"
cp "$travel" "$work/sparse.trv"
truncate -s 2G "$work/sparse.trv"
for file in readme schema utf16 nul sparse; do
  path="$work/$file.trv"
  before=$(stat -c '%s %Y' "$path"; head -c 65536 "$path" | md5sum)
  set +e
  "$tool" check "$path" >/dev/null 2>&1; check=$?
  "$tool" resave "$path" "$path" >/dev/null 2>&1; resave=$?
  set -e
  after=$(stat -c '%s %Y' "$path"; head -c 65536 "$path" | md5sum)
  [[ $before == "$after" ]] && kept=yes || kept=NO
  printf '%-28s %-6s %-7s %s\n' "$file.trv" "$check" "$resave" "$kept"
done
