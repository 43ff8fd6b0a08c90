#!/bin/bash
# site-server-check.sh [BUILD_DIR]
# Follows README.md's steps for another server on a throwaway one and checks what they promise: a
# PostgreSQL 15 server reached over TCP only with scram-sha-256 and TLS (a certificate made here with
# openssl), auth_delay and the server's count of refused passwords (tarvanel_authguard) preloaded, two
# installations on it (site_a, site_b) and a database without the
# Persian collation. The administrator's computer installs with tarvanel-dbsetup; a client computer holds
# only the log-in role's password and root.crt, and the program logs in there as the first administrator.
# Then: the client's credentials read no other user's or company's data, and reach no other installation;
# the installation role holds no CREATEROLE and no predefined role, makes and changes no role but through
# the superuser step's definers, and the groups have no password.
# BUILD_DIR holds tools/tarvanel-dbsetup, app/tarvanel and database/extension (default: build). The
# server's superuser works over the server's own socket, as it does on the database host; its data and
# the computers' home folders are under a temporary folder, removed at the end.
set -euo pipefail
BUILD=$(realpath "${1:-build}")
SRC=$(cd "$(dirname "$0")/.." && pwd)
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
DBSETUP="$BUILD/tools/tarvanel-dbsetup"
PROGRAM="$BUILD/app/tarvanel"
W=$(mktemp -d /tmp/tvsite.XXXXXX)
chmod 711 "$W"
PORT=$((20000 + RANDOM % 20000))
ADMIN_PASS='Site admin 9'
LOGIN_PASS='Log-in pass 7'
USER_PASS='User pass 5'
failures=0

if [ "$(id -u)" = 0 ]; then
  SUPER=postgres
  as_server() { runuser -u postgres -- "$@"; }
else
  SUPER=$(id -un)
  as_server() { "$@"; }
fi
cleanup() {
  [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -f "$W/server/data/postmaster.pid" ] && as_server "$PGBIN/pg_ctl" -D "$W/server/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$W"
}
trap cleanup EXIT
ok() { echo "ok: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The server's superuser on its socket, as on the database host.
super() { as_server psql -X -q -At -v ON_ERROR_STOP=1 -h "$W/server/sock" -p "$PORT" -U "$SUPER" "$@"; }
# A computer of the site: its own home folder (password file, root certificate), over TCP.
on() {
  local home=$1
  shift
  HOME="$W/$home" PGPASSFILE="$W/$home/.pgpass" "$@"
}
client_psql() { on "$1" psql -X -q -At "host=localhost port=$PORT sslmode=verify-full dbname=$2 user=$3" -c "$4" 2>&1 || true; }

echo "1. The database host, as its superuser"
mkdir -p "$W/server" "$W/admin/.postgresql" "$W/client/.postgresql"
[ "$(id -u)" = 0 ] && chown postgres: "$W/server"
as_server mkdir "$W/server/sock"
as_server "$PGBIN/initdb" -D "$W/server/data" -U "$SUPER" --auth-local=peer --auth-host=scram-sha-256 -E UTF8 \
  --locale=C.UTF-8 --no-sync --no-instructions >"$W/initdb.log"
# A certificate for the server's name; a site would have one of its own certificate authority.
as_server openssl req -new -x509 -days 2 -nodes -subj /CN=localhost -addext subjectAltName=DNS:localhost \
  -keyout "$W/server/data/server.key" -out "$W/server/data/server.crt" 2>/dev/null
as_server chmod 600 "$W/server/data/server.key"
LIBS="$BUILD/database/extension"
if [ "$(id -u)" = 0 ]; then
  LIBS="$W/server/lib"
  as_server mkdir "$LIBS"
  install -o postgres -g postgres -m 644 "$BUILD"/database/extension/*.so "$LIBS/"
fi
as_server tee -a "$W/server/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = 'localhost'
port = $PORT
unix_socket_directories = '$W/server/sock'
ssl = on
ssl_cert_file = 'server.crt'
ssl_key_file = 'server.key'
password_encryption = scram-sha-256
shared_preload_libraries = 'auth_delay, tarvanel_authguard'
auth_delay.milliseconds = 1000
dynamic_library_path = '$LIBS:\$libdir'
log_min_error_statement = error
CONF
as_server tee "$W/server/data/pg_hba.conf" >/dev/null <<HBA
local   all      $SUPER                                   peer
hostssl site_a   tv_admin,site_a_login,+site_a_users 127.0.0.1/32 scram-sha-256
hostssl site_b   tv_admin,site_b_login,+site_b_users 127.0.0.1/32 scram-sha-256
hostssl site_c   tv_admin                             127.0.0.1/32 scram-sha-256
hostssl site_a   tv_admin,site_a_login,+site_a_users ::1/128      scram-sha-256
hostssl site_b   tv_admin,site_b_login,+site_b_users ::1/128      scram-sha-256
hostssl site_c   tv_admin                             ::1/128      scram-sha-256
HBA
as_server "$PGBIN/pg_ctl" -D "$W/server/data" -l "$W/server/server.log" -w -t 60 start >/dev/null
super -d postgres -c "CREATE ROLE tv_admin LOGIN NOCREATEROLE NOSUPERUSER PASSWORD '$ADMIN_PASS'"
for db in site_a site_b; do
  super -d postgres -c "CREATE DATABASE $db OWNER tv_admin TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'fa-IR' LOCALE 'C.UTF-8'"
  PGPORT=$PORT as_server "$SRC/tools/superuser-setup.sh" "$W/server/sock" "$db" "$SUPER"
done
if [ "$(super -d postgres -c "SELECT current_setting('shared_preload_libraries') ~ '(^|[ ,])tarvanel_authguard([ ,]|\$)' AND current_setting('tarvanel_authguard.lock_after', true) IS NOT NULL")" = t ]; then
  ok "the server counts refused passwords itself (tarvanel_authguard preloaded)"
else
  fail "tarvanel_authguard is not loaded: $(super -d postgres -c 'SHOW shared_preload_libraries')"
fi
super -d postgres -c "CREATE DATABASE site_c OWNER tv_admin TEMPLATE template0"

echo "2. The administrator's computer: the installation role's password and the server's certificate"
printf 'localhost:%s:*:tv_admin:%s\n' "$PORT" "$ADMIN_PASS" >"$W/admin/.pgpass"
chmod 600 "$W/admin/.pgpass"
if out=$(on admin "$DBSETUP" --server "localhost:$PORT" --database site_a --user tv_admin 2>&1); then
  fail "the installer went on without the server's root certificate"
else
  ok "without ~/.postgresql/root.crt the installer stops: $(echo "$out" | head -1 | cut -c1-100)"
fi
cp "$W/server/data/server.crt" "$W/admin/.postgresql/root.crt"
cp "$W/server/data/server.crt" "$W/client/.postgresql/root.crt"
if out=$(on admin "$DBSETUP" --server "localhost:$PORT" --database site_a --user tv_admin --sslmode disable 2>&1); then
  fail "the installer took --sslmode disable"
else
  ok "--sslmode disable is refused: $(echo "$out" | head -1 | cut -c1-100)"
fi
if out=$(on admin "$DBSETUP" --server "localhost:$PORT" --database site_c --user tv_admin 2>&1); then
  fail "the installer took a database without the Persian collation"
elif echo "$out" | grep -q -- '--locale-provider=icu --icu-locale=fa-IR'; then
  ok "a database without the Persian collation is refused, naming how to make it"
else
  fail "the collation refusal does not say how to make the database: $out"
fi
[ -z "$(super -d site_c -c "SELECT to_regclass('main.tbl_runpatch')")" ] || fail "site_c got tables before the refusal"
for db in site_a site_b; do
  # The administrator's password, then the log-in role's, each on a line of its own.
  if printf '%s\n%s\n' "$USER_PASS" "$LOGIN_PASS" | on admin "$DBSETUP" --server "localhost:$PORT" --database "$db" \
    --user tv_admin --first-administrator --log-in-password >"$W/install-$db.log" 2>&1; then
    ok "$db installed over TLS: $(tail -1 "$W/install-$db.log")"
  else
    fail "$db did not install: $(grep -v '^applied' "$W/install-$db.log" | head -5)"
  fi
  PGPORT=$PORT as_server "$SRC/tools/replication-setup.sh" "$W/server/sock" "$db" "$SUPER" ||
    fail "replication-setup.sh on $db"
  # The log-in role: made by the installer without log-in; the administrator gives it its password.
  on admin psql -X -q "host=localhost port=$PORT sslmode=verify-full dbname=$db user=tv_admin" \
    -c "ALTER ROLE ${db}_login LOGIN PASSWORD '$LOGIN_PASS'"
done
# A role's SCRAM verifier, as the program makes it from a password (the definers take no other form).
scram() {
  /usr/bin/python3 -c '
import base64, hashlib, hmac, os, sys
salt, n = os.urandom(16), 4096
key = hashlib.pbkdf2_hmac("sha256", sys.argv[1].encode(), salt, n)
mac = lambda k, m: hmac.new(k, m, "sha256").digest()
b64 = lambda b: base64.b64encode(b).decode()
print("SCRAM-SHA-256$%d:%s$%s:%s" % (n, b64(salt), b64(hashlib.sha256(mac(key, b"Client Key")).digest()),
                                     b64(mac(key, b"Server Key"))))' "$1"
}
# Another company of site_a with a user of its own (the users window's work, as the installation role does
# it here): its data must stay out of the first company's reach, and the other way round.
on admin psql -X -q "host=localhost port=$PORT sslmode=verify-full dbname=site_a user=tv_admin" >/dev/null <<SQL
SET search_path = dbo, public;
INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES (2, 'شرکت دوم', 1);
INSERT INTO Main.Tbl_System (Company) VALUES (2);
SELECT Roles.SP_WriteUserRole('site_a_ts_2_1', true, '$(scram "$USER_PASS")');
INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active, SQLUserName) VALUES (1, 2, 'دوم', 1, 'site_a_ts_2_1');
SQL

echo "3. A client computer: the log-in role's password and the server's certificate only"
printf 'localhost:%s:site_a:site_a_login:%s\n' "$PORT" "$LOGIN_PASS" >"$W/client/.pgpass"
chmod 600 "$W/client/.pgpass"
mkdir -p "$W/client/bin"
cp "$PROGRAM" "$W/client/bin/"
for role in Main Attach_Log Report; do
  printf '[%s]\nServerName=localhost:%s\nUserName=site_a_login\nDataBaseName=site_a\n\n' "$role" "$PORT"
done >"$W/client/bin/Connection.ini"
on client env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$W/client" "$W/client/bin/tarvanel" \
  "ادمين تاروانل" "$USER_PASS" >"$W/client/program.log" 2>&1 &
PROGRAM_PID=$!
logged_in=
for _ in $(seq 120); do
  sessions=$(super -d postgres -c "SELECT string_agg(DISTINCT usename, ' ') FROM pg_stat_activity WHERE datname = 'site_a' AND application_name LIKE 'Tarvanel@%'")
  if [ "$sessions" = site_a_ts_1_1 ]; then
    logged_in=1
    break
  fi
  kill -0 "$PROGRAM_PID" 2>/dev/null || break
  sleep 0.5
done
if [ -n "$logged_in" ]; then
  ok "the program logged in on the client as the administrator's own role"
  left=$(super -d postgres -c "SELECT count(*) FROM pg_stat_activity WHERE datname = 'site_a' AND usename = 'site_a_login'")
  [ "$left" = 0 ] || fail "$left connections of the program stayed on the log-in role"
else
  fail "the program did not log in (sessions: ${sessions:-none}); server errors:"
  grep -E 'ERROR|STATEMENT' "$W/server/server.log" | tail -10
  tail -5 "$W/client/program.log"
fi
kill "$PROGRAM_PID" 2>/dev/null || true
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=

echo "4. What the client's credentials reach"
expect() {
  local what=$1 got=$2 want=$3
  if echo "$got" | grep -q -- "$want"; then ok "$what"; else fail "$what: «$got», not «$want»"; fi
}
q() { client_psql client site_a site_a_login "SET search_path = dbo, public; $1"; }
expect "the log-in role reads no user" "$(q 'SELECT count(*) FROM Tbl_Main_DefineUser')" "permission denied"
expect "the log-in role reads no company's row" "$(q 'SELECT count(*) FROM Tbl_Main_DefineCompany')" "permission denied"
expect "the log-in role reads no voucher" "$(q 'SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting')" "permission denied"
expect "the log-in role makes no administrator" "$(q "SELECT Main.SP_DefineFirstAdministrator('a', 'b')")" "permission denied"
expect "the log-in role lists the companies' names" \
  "$(q "SELECT string_agg(CompanyID || ':' || coalesce(NameCompany, ''), '|' ORDER BY CompanyID) FROM Main.Fun_LogInCompanies()")" \
  "^1:|2:شرکت دوم$"
expect "the log-in role reaches no other installation" \
  "$(client_psql client site_b site_a_login 'SELECT 1')" "no pg_hba.conf entry\|password authentication failed\|permission denied"
expect "the log-in role runs no calculation function" "$(q "SELECT Calc.Fun_Formula('{\"formula\": \"1\"}')")" \
  "permission denied"
for db in site_a site_b; do
  open=$(super -d "$db" -c "SELECT string_agg(p.oid::regprocedure::text, ' ') FROM pg_proc p
    WHERE p.pronamespace = 'calc'::regnamespace AND (has_function_privilege('public', p.oid, 'EXECUTE')
       OR has_function_privilege('${db}_login', p.oid, 'EXECUTE'))")
  if [ -z "$open" ]; then ok "$db: neither PUBLIC nor the log-in role may run a calculation function"
  else fail "$db: PUBLIC or the log-in role may run $open"; fi
done
u() { client_psql client site_a site_a_ts_2_1 "SET search_path = dbo, public; $1"; }
printf 'localhost:%s:*:site_a_ts_2_1:%s\n' "$PORT" "$USER_PASS" >>"$W/client/.pgpass"
expect "a user of company 2 sees its own users" "$(u "SELECT count(*) FROM Tbl_Main_DefineUser WHERE Company = 2")" "^1$"
expect "a user of company 2 sees no user of company 1" "$(u "SELECT count(*) FROM Tbl_Main_DefineUser WHERE Company = 1")" "^0$"
expect "a user reads no stored password" "$(u 'SELECT PassWord FROM Tbl_Main_DefineUser')" "permission denied"
# With the server letting every role try every database, only the database's own right to connect stands.
echo "hostssl all all 127.0.0.1/32 scram-sha-256" | as_server tee -a "$W/server/data/pg_hba.conf" >/dev/null
echo "hostssl all all ::1/128 scram-sha-256" | as_server tee -a "$W/server/data/pg_hba.conf" >/dev/null
printf 'localhost:%s:site_b:site_a_login:%s\n' "$PORT" "$LOGIN_PASS" >>"$W/client/.pgpass"
super -d postgres -c "SELECT pg_reload_conf()" >/dev/null
sleep 0.5
expect "a user's role may not connect to another installation's database" \
  "$(client_psql client site_b site_a_ts_2_1 'SELECT 1')" "permission denied for database"
expect "the log-in role may not connect to another installation's database" \
  "$(client_psql client site_b site_a_login 'SELECT 1')" "permission denied for database"

# Refused passwords over TCP lock the role out from this address, past the limit even the right password;
# the installation's release ends it.
sed -i '/site_a_ts_2_1/d' "$W/client/.pgpass"
printf 'localhost:%s:*:site_a_ts_2_1:wrong\n' "$PORT" >>"$W/client/.pgpass"
for n in 1 2 3 4 5; do client_psql client site_a site_a_ts_2_1 'SELECT 1' >/dev/null; done
sed -i '/site_a_ts_2_1/d' "$W/client/.pgpass"
printf 'localhost:%s:*:site_a_ts_2_1:%s\n' "$PORT" "$USER_PASS" >>"$W/client/.pgpass"
expect "five refused passwords lock the user's role out, the right one too" \
  "$(client_psql client site_a site_a_ts_2_1 'SELECT 1')" "locked out from this address"
super -d site_a -c "SELECT AuthGuard.SP_Unlock('site_a_ts_2_1')" >/dev/null
expect "the release lets the right password in again" "$(client_psql client site_a site_a_ts_2_1 'SELECT 1')" "^1$"
# Refused log-ins of one address waiting out their pause at once are bounded: past two here, the others
# are refused at once.
super -d postgres -c "ALTER SYSTEM SET tarvanel_authguard.pausing_per_address = 2" -c "SELECT pg_reload_conf()" >/dev/null
sleep 0.5
printf 'localhost:%s:*:nobody:guess\n' "$PORT" >>"$W/client/.pgpass"
for n in 1 2 3 4 5 6; do client_psql client site_a nobody 'SELECT 1' >"$W/crowd.$n" & done
wait
expect "more refused log-ins of one address than may wait at once are refused at once" \
  "$(cat "$W"/crowd.*)" "too many log-ins in progress from this address"
super -d postgres -c "ALTER SYSTEM RESET tarvanel_authguard.pausing_per_address" -c "SELECT pg_reload_conf()" >/dev/null
echo "5. What the installation role and the groups hold"
admin_q() { client_psql admin "$1" tv_admin "$2"; }
expect "the installation role holds no CREATEROLE and no predefined role" \
  "$(super -d postgres -c "SELECT coalesce(string_agg(g.rolname, ' '), 'none') FROM pg_roles g
      WHERE (g.rolname = 'tv_admin' AND g.rolcreaterole) OR (g.rolname LIKE 'pg\_%' AND g.rolname <> 'pg_database_owner'
        AND pg_has_role('tv_admin', g.oid, 'MEMBER'))")" "^none$"
expect "the installation role grants itself no predefined role" \
  "$(admin_q site_a 'GRANT pg_execute_server_program TO tv_admin')" "permission denied\|must have admin option"
expect "the installation role runs no program on the host" \
  "$(admin_q site_a "COPY (SELECT 1) TO PROGRAM 'id'")" "permission denied\|must be superuser"
expect "the installation role makes no role itself" "$(admin_q site_a 'CREATE ROLE tv_probe')" "permission denied"
expect "the installation role changes no other installation's role" \
  "$(admin_q site_a "ALTER ROLE site_b_ts_1_1 PASSWORD 'x'")" "permission denied"
expect "the roles' definer takes no other installation's role" \
  "$(admin_q site_a "SELECT Roles.SP_WriteUserRole('site_b_ts_1_1', NULL, '$(scram x)')")" "is not a role of this installation"
expect "the log-in role makes no large object" "$(q 'SELECT lo_create(0)')" "permission denied"
groups="SELECT coalesce(string_agg(rolname, ' ' ORDER BY rolname), 'none') FROM pg_authid
          WHERE rolname IN ('tarvanel_user', 'tarvanel_logins', 'site_a_users', 'site_b_users')
            AND (rolpassword IS NOT NULL OR rolcanlogin)"
expect "the groups have no password" "$(super -d postgres -c "$groups")" "^none$"
# A member may give its group a password (PostgreSQL cannot stop it): the installer's next run takes it.
u "SET ROLE tarvanel_user; ALTER ROLE tarvanel_user PASSWORD 'set by a user'" >/dev/null
[ "$(super -d postgres -c "$groups")" = tarvanel_user ] || fail "a user could not set the group's password to try"
on admin "$DBSETUP" --server "localhost:$PORT" --database site_a --user tv_admin >/dev/null 2>&1 ||
  fail "the installer's run after the group's password failed"
expect "the installer takes a group's password away" "$(super -d postgres -c "$groups")" "^none$"

if [ "$failures" = 0 ]; then echo "site server check: all passed"; else echo "site server check: $failures failed"; fi
[ "$failures" = 0 ]
