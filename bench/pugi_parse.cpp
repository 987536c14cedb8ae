// pugi-parse FILE: parses FILE into a pugixml DOM and prints the name of its root element.
// The yardstick of a whole process opening a travel file (`itinerix-tool check FILE`):
// start-up, the first touches of memory and the parse, with nothing else.
#include <cstdio>

#include <pugixml.hpp>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: pugi-parse FILE\n", stderr);
        return 2;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(argv[1]);
    if (!result) {
        std::fprintf(stderr, "pugi-parse: %s: %s\n", argv[1], result.description());
        return 1;
    }
    std::printf("%s\n  root: %s\n", argv[1], doc.document_element().name());
    return 0;
}
