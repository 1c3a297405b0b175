# Warning and sanitizer flags for the project's own targets. Generated sources
# (bison, flex) get the warnings but never -Werror; see kelvra_generated_sources().
set(KELVRA_WARNING_FLAGS -Wall -Wextra)
if(KELVRA_WERROR)
  set(KELVRA_ERROR_FLAGS -Werror)
endif()

if(KELVRA_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(-fsanitize=address,undefined)
endif()

if(KELVRA_TSAN)
  if(KELVRA_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Applies the project's warning flags to a target.
function(kelvra_target_warnings target)
  target_compile_options(${target} PRIVATE ${KELVRA_WARNING_FLAGS} ${KELVRA_ERROR_FLAGS})
endfunction()

# Marks generated sources so that their warnings never fail the build (flex
# defines helpers that a scanner with our options never calls).
function(kelvra_generated_sources)
  set_source_files_properties(${ARGN} PROPERTIES
                              COMPILE_OPTIONS "-Wno-error;-Wno-unused-parameter;-Wno-sign-compare;-Wno-unused-function"
                              SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
