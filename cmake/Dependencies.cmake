# Imported targets for the Debian packages the project links.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(ZLIB        REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP     REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML2    REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(PNG         REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG        REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(TIFF        REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(WEBP        REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(FREETYPE    REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG  REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(EGL         REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES2       REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(GLFW        REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(CURL        REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CRYPTO      REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(WEBSOCKETS  REQUIRED IMPORTED_TARGET libwebsockets)
pkg_check_modules(PROTOBUF    REQUIRED IMPORTED_TARGET protobuf)
pkg_check_modules(RE2         REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(LUA         REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(OPENAL      REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE  REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(MPG123      REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(SNDFILE     REQUIRED IMPORTED_TARGET sndfile)

find_program(PROTOC protoc REQUIRED)
find_path(UTHASH_INCLUDE_DIR uthash.h REQUIRED)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
# RapidJSON scans whitespace and copies unescaped texts 16 bytes at a time
# with SSE2, which every x86-64 processor has. Its aligned loads may read
# past a text's end within the same 16 bytes, which the sanitizers would
# report, so the sanitizer build keeps the byte-wise scan.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND NOT VELA_SANITIZE)
    add_compile_definitions(RAPIDJSON_SSE2)
endif()

find_package(GTest REQUIRED)
if(VELA_BUILD_BENCH)
    find_package(benchmark REQUIRED)
    # The renderer the sprite benchmark draws beside the batch node.
    pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
endif()
