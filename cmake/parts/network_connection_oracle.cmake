# The connection layer's oracle of tools/make_network_connection_data.py (the PPP open records and
# the network module's request records, packed from their layouts with the build's data-symbol
# map), written at build time and read by the "net_transport_records" scenario of the module tests.
if(VEXA_TESTS)
  set(VEXA_NETWORK_CONNECTION_ORACLE ${CMAKE_BINARY_DIR}/fixtures/network_connection)
  add_custom_command(OUTPUT ${VEXA_NETWORK_CONNECTION_ORACLE}/requests.bin
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_network_connection_data.py
      --oracle ${VEXA_NETWORK_CONNECTION_ORACLE} --map ${VEXA_DATA_SYMBOLS_MAP}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_network_connection_data.py ${VEXA_DATA_SYMBOLS_MAP}
    VERBATIM)
  add_custom_target(network_connection_oracle ALL DEPENDS ${VEXA_NETWORK_CONNECTION_ORACLE}/requests.bin)
endif()
