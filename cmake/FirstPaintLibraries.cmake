# Run by CTest: starts the program (PROGRAM) to its first painted window in a fresh program
# folder (FOLDER) and fails when a library that the program loads only when first needed (the
# web engine, multimedia, the PostgreSQL, transfer, cryptography and network libraries and what
# they bring) was already loaded by then.
file(REMOVE_RECURSE ${FOLDER})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=offscreen
    QUORVANE_PROGRAM_FOLDER=${FOLDER}/program XDG_CONFIG_HOME=${FOLDER}/config HOME=${FOLDER}
    ${PROGRAM} --first-paint-exit
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT out MATCHES "painted: ")
  message(FATAL_ERROR "the program did not end after its first paint (${status}): ${out}")
endif()
string(REGEX MATCHALL "file=[^ ]*(libpq|libcurl|libssl|libcrypto|libgssapi_krb5|libproxy|Qt6Network|libldap|libssh2|librtmp|libnghttp2|Qt6WebEngine|Qt6Multimedia|Qt6Quick|Qt6Qml|quorvane_[a-z_]+)[^ ]*"
  early "${err}")
if(early)
  list(REMOVE_DUPLICATES early)
  message(FATAL_ERROR "loaded before the first paint: ${early}")
endif()
message(STATUS "nothing loaded early")
