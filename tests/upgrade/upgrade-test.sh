#!/bin/bash
# upgrade-test.sh DBSETUP FIXTURE
# A company's database made by an earlier installer (FIXTURE: its plain pg_dump, gzipped, made by
# make-fixture.sh) brought to today's level by today's installer, on the test server (PGHOST, PGUSER as
# the fixture's superuser), and compared with a fresh installation (the template the server's fixture
# built) and with itself before: the schema as pg_dump -s shows it, every row kept, the trial balance,
# the kept figures against their recomputes, documents opening through today's functions, another
# company's rows hidden. A second run changes nothing, and a run killed half-way finishes when run again.
set -euo pipefail
DBSETUP=${1:?installer}
FIXTURE=${2:?fixture}
INSTALL=tarvanel_install
# A fresh installation: the fixture's copy of its template (a session on the template itself would make the
# clones other tests take meanwhile fail).
FRESH=tarvanel_catalogue
tag=upg_$$
old=${tag}_old
up=${tag}_up
killed=${tag}_killed
user_role=${tag}_u2
clerk_role=${tag}_u1
work=$(mktemp -d)
failures=0
# Rows an upgrade rewrites by design: the installer's record of the object files it installed and of the
# level it brought the database to, the installation's role names (taken from the roles' superuser step,
# which names them after the database restored to), the rights catalogue, and the settings later patches
# set (the purchase invoice's warehouse document, the assets' plaque styles that were unset), the
# per-company key counters of tables keyed without their company, folded into one counter for every
# company, the users' rights stamps, raised by the patches that pair rights (so a session reads its rights
# again), the depreciation threads, whose months the thread's accumulated depreciation takes in beside
# what it opened with (checked below against their recompute), the companies, marked primary where no
# main office gives them their master rows, and the kept balances' pending deltas, folded into the balances
# when a new text of the balances' triggers recomputes them (the kept balances' trial balance is checked
# below against the lines').
KEPT_APART='^acc\.tbl_month[a-z]*balancedelta|\|^main\.tbl_schemaobject|\|^main\.tbl_schemastate|\|^main\.tbl_installation|\|^main\.tbl_tablerights|\|^main\.tbl_systemactionforms|\|^main\.tbl_generatepk|\|^dbo\.tbl_clr_setupdocuments|([0-9]*,1169,\|^main\.tbl_systemmanager|\|^main\.tbl_rightsstamp|\|^dbo\.tbl_ass_calcthread|\|^dbo\.tbl_main_definecompany|'

# Tables a patch drops by design, their rows read by nothing: the rule switches' rows, each living only as
# long as its transaction (the switches are held in the backend's memory now, patch 8970).
DROPPED="'main.tbl_ruleswitch'"

psql_() { psql -X -q -v ON_ERROR_STOP=1 "$@"; }
as_install() { PGOPTIONS="-c search_path=dbo,public" psql_ -U "$INSTALL" -At -d "$@"; }
cleanup() {
  for db in "$old" "$up" "$killed"; do psql_ -U postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" || true; done
  psql_ -U postgres -c "DROP ROLE IF EXISTS $user_role" -c "DROP ROLE IF EXISTS $clerk_role" || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The superuser's steps an upgrade needs first, as on a site's server: the installation's groups and the
# definers that make its users' roles, the calculation functions over this build's module (an older
# database has neither, and the installer refuses it without them), and those over the server's count of
# refused passwords.
# The fixture is restored once and copied (a file copy is a fraction of a restore); the superuser's steps
# run on each copy, since the roles' step names what it makes after its database.
restore() {
  psql_ -U postgres -c "CREATE DATABASE $1 OWNER $INSTALL TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'fa-IR'"
  gzip -dc "$FIXTURE" | psql_ -U "$INSTALL" -d "$1" >/dev/null
  for copy in "${@:2}"; do
    psql_ -U postgres -c "CREATE DATABASE $copy OWNER $INSTALL TEMPLATE $1 STRATEGY FILE_COPY"
  done
  for db in "$@"; do "$(dirname "$0")/../../tools/superuser-setup.sh" "$PGHOST" "$db" postgres; done
}
# The schema as pg_dump prints it, less what must differ: the dump's header and its random \restrict key,
# and what a database restored from a dump (the fixture) keeps of the dump's text: the names it gives a
# view's unnamed NULL columns, the parentheses of ANDs and ORs it writes, which the server then keeps
# nested, and the casts it writes into a check's list of texts.
schema() {
  pg_dump -U postgres -s --no-owner -d "$1" | grep -v '^-- Dumped \(from\|by\)\|^\\\(un\)\?restrict ' |
    sed -e 's/\(NULL::[a-z ]*\) AS "\?[a-z0-9]*"\?/\1/g' -e '/) \(AND\|OR\) (/s/[()]//g' \
      -e "/CHECK/s/(\('[^']*'::character varying\))::text/\1/g" -e '/CHECK/s/(\(ARRAY\[[^]]*\]\))::text\[\]/\1/g'
}
install() { "$DBSETUP" --server "$PGHOST" --user "$INSTALL" --database "$1"; }

restore "$old" "$up" "$killed"

# Every table's rows over the columns it had before, numerics without their trailing zeros (a widened
# scale prints more of them), one line per row; the superuser step's record of the roles names its own
# database.
as_install "$old" -c "
  SELECT format('SELECT %L || ROW(%s)::text FROM %I.%I;', c.table_schema || '.' || c.table_name || '|',
                string_agg(CASE WHEN c.data_type = 'numeric' THEN format('trim_scale(%I)', c.column_name)
                                ELSE format('%I', c.column_name) END, ', ' ORDER BY c.ordinal_position),
                c.table_schema, c.table_name)
    FROM information_schema.columns c JOIN information_schema.tables t USING (table_schema, table_name)
   WHERE t.table_type = 'BASE TABLE' AND c.table_schema NOT IN ('pg_catalog', 'information_schema', 'roles')
     AND c.table_schema || '.' || c.table_name NOT IN ($DROPPED)
   GROUP BY c.table_schema, c.table_name ORDER BY 1" >"$work/rows.sql"
rows() { as_install "$1" -f "$work/rows.sql" | LC_ALL=C sort; }
rows "$old" >"$work/rows-before.txt"
# The trial balance from the voucher lines, per company and Moein.
trial="SELECT Company, RNMoein, trim_scale(sum(Debtor)), trim_scale(sum(Creditor)) FROM Tbl_Acc_DetailDocumentAccounting
       GROUP BY 1, 2 ORDER BY 1, 2"
as_install "$old" -c "$trial" >"$work/trial-before.txt"

# The upgrade, timed.
start=$(date +%s.%N)
if ! install "$up" >"$work/up.log" 2>&1; then
  fail "the upgrade stopped: $(grep -v '^applied\|^level' "$work/up.log" | head -5)"
fi
echo "upgrade of the fixture: $(echo "$(date +%s.%N) - $start" | bc) s, $(grep -c '^applied' "$work/up.log") steps"

# The installer's record: complete at the level it printed, in the fresh installation as in the upgraded.
level=$(sed -n 's/^level .*, schema //p' "$work/up.log")
state="SELECT State || ' ' || SchemaLevel || ' ' || Installer FROM Main.Tbl_SchemaState"
for db in "$up" "$FRESH"; do
  [ "$(as_install "$db" -c "$state")" = "complete $level tarvanel-dbsetup" ] ||
    fail "$db's installer record is «$(as_install "$db" -c "$state")», not complete at «$level»"
done

schema "$FRESH" >"$work/fresh.sql"
schema "$up" >"$work/up.sql"
if ! diff -u "$work/fresh.sql" "$work/up.sql" >"$work/schema.diff"; then
  fail "the upgraded schema differs from a fresh installation's ($(grep -c '^[-+][^-+]' "$work/schema.diff") lines):"
  head -60 "$work/schema.diff"
fi

# A second run finds nothing to do and changes nothing.
if ! install "$up" >"$work/again.log" 2>&1 || grep -q '^applied' "$work/again.log"; then
  fail "a second run was not empty: $(head -5 "$work/again.log")"
fi
schema "$up" | cmp -s - "$work/up.sql" || fail "a second run changed the schema"

rows "$up" >"$work/rows-after.txt"
LC_ALL=C comm -23 "$work/rows-before.txt" "$work/rows-after.txt" | grep -v "$KEPT_APART" >"$work/rows-lost.txt" || true
if [ -s "$work/rows-lost.txt" ]; then
  fail "$(wc -l <"$work/rows-lost.txt") rows were not kept as they were:"
  cut -c1-300 "$work/rows-lost.txt" | head -20
fi
as_install "$up" -c "$trial" >"$work/trial-after.txt"
diff "$work/trial-before.txt" "$work/trial-after.txt" || fail "the trial balance moved"
[ -s "$work/trial-after.txt" ] || fail "the fixture has no voucher lines"
# Today's kept balances give the same trial balance as the lines.
as_install "$up" -c "SELECT Company, RNMoein, trim_scale(sum(Debtor)), trim_scale(sum(Creditor))
                       FROM (SELECT * FROM Acc.Fun_Acc_KeptBalances(1) UNION ALL SELECT * FROM Acc.Fun_Acc_KeptBalances(2)) k
                      GROUP BY 1, 2 HAVING sum(Debtor) <> 0 OR sum(Creditor) <> 0 ORDER BY 1, 2" >"$work/trial-kept.txt"
diff "$work/trial-before.txt" "$work/trial-kept.txt" || fail "the kept balances' trial balance differs from the lines'"

# Kept figures against their recomputes: each query lists the rows where the two differ.
while IFS='|' read -r name query; do
  out=$(as_install "$up" -c "$query" 2>&1) || out="error: $out"
  [ -z "$out" ] || fail "$name: $out"
done <<'CHECKS'
voucher balances|SELECT * FROM ((SELECT * FROM Acc.Fun_Acc_KeptBalances(1) EXCEPT SELECT * FROM Acc.Fun_Acc_BalancesFromLines(1)) UNION ALL (SELECT * FROM Acc.Fun_Acc_BalancesFromLines(1) EXCEPT SELECT * FROM Acc.Fun_Acc_KeptBalances(1))) d
stock|SELECT * FROM ((SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock WHERE Company = 1 AND Qty <> 0 EXCEPT SELECT * FROM Clr.Fun_RecomputeStock(1) WHERE Qty <> 0) UNION ALL (SELECT * FROM Clr.Fun_RecomputeStock(1) WHERE Qty <> 0 EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock WHERE Company = 1 AND Qty <> 0)) d
stock value|SELECT * FROM ((SELECT RNCellar, RNObject, Qty, Tot FROM Clr.Tbl_StockValue WHERE Company = 1 AND (Qty <> 0 OR Tot <> 0) EXCEPT SELECT * FROM Clr.Fun_RecomputeStockValue(1)) UNION ALL (SELECT * FROM Clr.Fun_RecomputeStockValue(1) WHERE Qty <> 0 OR Tot <> 0 EXCEPT SELECT RNCellar, RNObject, Qty, Tot FROM Clr.Tbl_StockValue WHERE Company = 1)) d
reserved stock|SELECT * FROM ((SELECT RNCellar, RNObject, Qty FROM Sal.Tbl_ReservedStock WHERE Company = 1 AND Qty <> 0 EXCEPT SELECT * FROM Sal.Fun_RecomputeReservedStock(1) WHERE Qty <> 0) UNION ALL (SELECT * FROM Sal.Fun_RecomputeReservedStock(1) WHERE Qty <> 0 EXCEPT SELECT RNCellar, RNObject, Qty FROM Sal.Tbl_ReservedStock WHERE Company = 1 AND Qty <> 0)) d
customer balances|SELECT * FROM ((SELECT RefCustomer, RefValuta, Amount, RialAmount FROM Sal.Tbl_CustomerBalance WHERE Company = 1 AND (Amount <> 0 OR RialAmount <> 0) EXCEPT SELECT * FROM Sal.Fun_CustomerBalanceRecomputed(1)) UNION ALL (SELECT * FROM Sal.Fun_CustomerBalanceRecomputed(1) EXCEPT SELECT RefCustomer, RefValuta, Amount, RialAmount FROM Sal.Tbl_CustomerBalance WHERE Company = 1)) d
treasury balances|SELECT * FROM Exr.Fun_RecomputeBalances(1) WHERE Kept IS DISTINCT FROM Computed
CHECKS
as_install "$up" -c "SELECT 1 FROM Clr.Tbl_Stock WHERE Company = 1 AND RNObject = 1 AND Qty = 7" | grep -q 1 ||
  fail "the stock of item 1 is not the 10 received less the 3 delivered"

# Documents open through today's functions.
while IFS='|' read -r name query expected; do
  out=$(as_install "$up" -c "$query" 2>&1) || out="error: $out"
  [ "$out" = "$expected" ] || fail "$name opens as «$out», not «$expected»"
done <<'OPENS'
receipt with its price|SELECT Clr.SP_SQLDetailDocument(1, '{DelTemp}{Fetch}', 1) IS NOT NULL, (SELECT trim_scale(sum(Tot)) FROM Tbl_Clr_DetailPrice WHERE Company = 1)|t|25000
delivery note|SELECT Clr.SP_SQLDetailDocument(2, '{DelTemp}{Fetch}', 1) IS NOT NULL|t
invoice to settle|SELECT count(*) FROM Sal.Fun_ReceiptDocuments(100, 1)|1
cash receipt settling the invoice|SELECT trim_scale(Debt) FROM Sal.Fun_ReceiptBalances(1, 100)|900
voucher totals|SELECT string_agg(trim_scale(Tot)::text, ',' ORDER BY RecNo) FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 1 AND CodeDocumentSpecies = 100|5000000,1250.5
OPENS

# The later modules' documents, in a fixture that holds them (fixture-data-modules.sql), kept and opening
# through today's functions: as the installation role, or as a user of company 1 with every right where a
# function acts for the session's user.
if [ "$(as_install "$old" -c "SELECT to_regclass('dbo.tbl_fee_fiatmaster') IS NOT NULL")" = t ]; then
  psql_ -U postgres -d "$up" -c "CREATE ROLE $clerk_role LOGIN IN ROLE tarvanel_user" \
    -c "INSERT INTO dbo.Tbl_Main_DefineUser (UserID, Company, UserName, Active, SQLUserName) VALUES (43, 1, 'یک', 1, '$clerk_role')" \
    -c "INSERT INTO dbo.Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, 43, RecNo FROM Main.Tbl_SystemActionForms"
  as_clerk() { psql_ -U postgres -At -d "$up" -c "SET SESSION AUTHORIZATION $clerk_role" -c "SET search_path = dbo, public" -c "$1"; }
  while IFS='|' read -r who name query expected; do
    if [ "$who" = user ]; then out=$(as_clerk "$query" 2>&1) || out="error: $out"; else
      out=$(as_install "$up" -c "$query" 2>&1) || out="error: $out"
    fi
    [ "$out" = "$expected" ] || fail "$name: «$out», not «$expected»"
  done <<'MODULES'
user|depreciation threads against their recompute|SELECT count(*) FROM ((SELECT RecNo, DepStock, PricePaper, CounterDay FROM Tbl_Ass_CalcThread WHERE Company = 1 EXCEPT SELECT * FROM dbo.Fun_Ass_ThreadFigures()) UNION ALL (SELECT * FROM dbo.Fun_Ass_ThreadFigures() EXCEPT SELECT RecNo, DepStock, PricePaper, CounterDay FROM Tbl_Ass_CalcThread WHERE Company = 1)) d|0
user|depreciation of the asset recomputed|SELECT string_agg(concat_ws(' ', trim_scale(DepStock), trim_scale(PricePaper), CounterDay), ',') FROM dbo.Fun_Ass_ThreadFigures()|56570 943430 62
user|payroll month posted|SELECT string_agg(concat_ws(' ', AdvertNo, Persons), ',') FROM dbo.SP_GetDocumentsForSendToAccountancy(1, '1403/01/01', '1403/12/30', '>')|3 2
install|payslips|SELECT string_agg(format('%s %s-%s=%s', PersonelCode, trim_scale(SumAdd), trim_scale(SumUnder), trim_scale(Pay)), ',' ORDER BY PersonelCode) FROM Tbl_Fee_MonthFee|000001 1000001-100000=900001,000002 1000001-100000=900001
install|loan instalments|SELECT concat_ws(' ', count(*), trim_scale(sum(p.Amount)), trim_scale(r.ConfirmedAmount), count(*) FILTER (WHERE p.Status_Index <> 0)) FROM Tbl_Loan_PaymentLoan p JOIN Tbl_Loan_RequestLoan r ON r.Id = p.Id_RequestLoan GROUP BY r.ConfirmedAmount|12 1200000 1200000 1
install|budget voucher|SELECT concat_ws(' ', trim_scale(h.Tot), trim_scale(sum(d.Debtor)), trim_scale(sum(d.Creditor))) FROM Tbl_Bud_HeadDocumentAccounting h JOIN Tbl_Bud_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo GROUP BY h.Tot|2500000 2500000 2500000
install|group voucher|SELECT concat_ws(' ', h.DocumentStateNo, trim_scale(sum(d.Debtor)), trim_scale(sum(d.Creditor))) FROM Tbl_Arm_HeadDocumentAccounting h JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo GROUP BY h.DocumentStateNo|2 750000 750000
install|statement booklet|SELECT concat_ws(' ', r.ReportName, count(DISTINCT c.ComponentID), count(DISTINCT s.cItemID)) FROM Fin_Reports r JOIN Fin_Pages p ON p.ReportID = r.ReportID JOIN Fin_Components c ON c.PageID = p.PageID LEFT JOIN Fin_FormSum s ON s.cSumResultID = c.ComponentID GROUP BY r.ReportName|صورت ها 3 2
MODULES
fi

# Another company's rows stay hidden from a user of company 2.
psql_ -U postgres -d "$up" -c "CREATE ROLE $user_role LOGIN IN ROLE tarvanel_user" \
  -c "INSERT INTO dbo.Tbl_Main_DefineUser (UserID, Company, UserName, Active, SQLUserName) VALUES (42, 2, 'دو', 1, '$user_role')"
seen=$(psql_ -U postgres -At -d "$up" -c "SET SESSION AUTHORIZATION $user_role" -c "SET search_path = dbo, public" -c "
  SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 1) + (SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE Company = 1)
       + (SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE Company = 1) + (SELECT count(*) FROM Tbl_Clr_DefineObject WHERE Company = 1),
         (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 2)" 2>&1 | tr '\n' ' ')
[ "$seen" = "0|1 " ] || fail "a user of company 2 sees: $seen (company 1's rows, company 2's vouchers)"

# A run killed half-way (once its first patch is in) finishes when run again.
before=$(as_install "$killed" -c "SELECT count(*) FROM Main.Tbl_SchemaPatch")
"$DBSETUP" --server "$PGHOST" --user "$INSTALL" --database "$killed" >"$work/killed.log" 2>&1 &
pid=$!
for _ in $(seq 1000); do
  n=$(as_install "$killed" -c "SELECT count(*) FROM Main.Tbl_SchemaPatch" 2>/dev/null || echo 0)
  [ "$n" -gt "$before" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.01
done
kill -9 $pid 2>/dev/null && echo "killed the run after $((n - before)) patches" || fail "the run to kill ended first"
wait $pid 2>/dev/null || true
# Between levels the database says so (the log-in refuses it), and who was bringing it where.
case $(as_install "$killed" -c "$state" 2>&1) in
"installing $level tarvanel-dbsetup" | "installing  "*) ;; # the kill may fall before the runner's own line
*) fail "the killed run's record is «$(as_install "$killed" -c "$state" 2>&1)», not installing at «$level»" ;;
esac
install "$killed" >"$work/rerun.log" 2>&1 || fail "the run after the kill failed: $(grep -v '^applied' "$work/rerun.log" | head -3)"
schema "$killed" | cmp -s - "$work/fresh.sql" || fail "the run after the kill left another schema"
[ "$(as_install "$killed" -c "$state")" = "complete $level tarvanel-dbsetup" ] || fail "the run after the kill left it incomplete"

echo "upgrade test: $failures failed"
[ "$failures" = 0 ]
