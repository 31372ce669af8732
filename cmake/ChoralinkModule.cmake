# A library's headers are reached by its module's name only: `#include <core/parser.h>`, never
# a bare "parser.h" found through another library's folder. Each library publishes one folder
# that holds nothing but a link named after its module, so a consumer sees exactly the modules it
# links, and a header of a module it does not link fails to build.
#
#   choralink_module_headers(<target> <module> [<extra private folders>...])
#
# The library itself keeps its own folder as a private include path: its sources include their
# neighbours by plain name, and Qt's generated QML registration includes the headers by file name.
function(choralink_module_headers target module)
    set(root ${CMAKE_BINARY_DIR}/modules/${module})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${module})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${module} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root}
                               PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
endfunction()
