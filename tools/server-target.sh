# Sourced by the superuser steps: SERVER as Connection.ini's ServerName gives it (a socket folder, a host,
# "host:port" or "host,port") becomes psql's -h and -p in the array SERVER_ARGS.
server_args() {
  local server=$1 port=
  if [ "${server#/}" = "$server" ] && [[ "$server" =~ ^(.*)[:,]([0-9]+)$ ]]; then
    server=${BASH_REMATCH[1]}
    port=${BASH_REMATCH[2]}
  fi
  SERVER_ARGS=(-h "$server")
  if [ -n "$port" ]; then SERVER_ARGS+=(-p "$port"); fi
}
