# cmake -P: writes OUTPUT, a header defining INTRO_BUILD_IDENTITY, a SHA-256
# over SALT (the version, the compiler and its flags) and every file of
# SOURCES_LIST (paths relative to ROOT, one a line) with its contents; the
# header is rewritten only when the identity changes.
file(STRINGS ${SOURCES_LIST} sources)
set(all "${SALT}\n")
foreach(source ${sources})
  file(SHA256 ${ROOT}/${source} hash)
  string(APPEND all "${source} ${hash}\n")
endforeach()
string(SHA256 identity "${all}")
file(WRITE ${OUTPUT}.new
     "// Made at build time by build_identity.cmake: this build's identity.\n"
     "#pragma once\n#define INTRO_BUILD_IDENTITY \"${identity}\"\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
