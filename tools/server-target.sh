# Sourced by the superuser steps. server_args: SERVER as Connection.ini's ServerName gives it (a socket
# folder, a host, "host:port" or "host,port") becomes psql's -h and -p in the array SERVER_ARGS.
server_args() {
  local server=$1 port=
  if [ "${server#/}" = "$server" ] && [[ "$server" =~ ^(.*)[:,]([0-9]+)$ ]]; then
    server=${BASH_REMATCH[1]}
    port=${BASH_REMATCH[2]}
  fi
  SERVER_ARGS=(-h "$server")
  if [ -n "$port" ]; then SERVER_ARGS+=(-p "$port"); fi
}

# Runs each file of a superuser step (database/superuser/STEP) on DATABASE as SUPER, each in a transaction of
# its own, over SERVER_ARGS.
run_step() {
  local step=$1 database=$2 super=$3 f
  for f in "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/database/superuser/$step"/*.sql; do
    psql -X -q -v ON_ERROR_STOP=1 "${SERVER_ARGS[@]}" -U "$super" -d "$database" -1 -f "$f" >/dev/null
  done
}

# A superuser step's arguments, SERVER DATABASE [SUPERUSER]: SERVER_ARGS, DATABASE and SUPER (postgres when
# not given).
step_args() {
  server_args "${1:?server}"
  DATABASE=${2:?database}
  SUPER=${3:-postgres}
}
