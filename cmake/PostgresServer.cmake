# PostgreSQL 15's server headers (postgresql-server-dev-15), for the modules the server loads.
find_program(TARVANEL_PG_CONFIG pg_config HINTS /usr/lib/postgresql/15/bin NO_DEFAULT_PATH)
find_program(TARVANEL_PG_CONFIG pg_config REQUIRED)
execute_process(COMMAND ${TARVANEL_PG_CONFIG} --includedir-server
                OUTPUT_VARIABLE TARVANEL_PG_INCLUDEDIR_SERVER OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${TARVANEL_PG_INCLUDEDIR_SERVER}/postgres.h")
  message(FATAL_ERROR "PostgreSQL's server headers are missing (postgresql-server-dev-15; tools/install-deps.sh)")
endif()
