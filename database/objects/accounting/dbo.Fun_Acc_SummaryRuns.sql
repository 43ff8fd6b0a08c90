-- The runs of final vouchers that become summary vouchers, from the vouchers given in parallel arrays
-- (number, date, species, system mark). p_kind 1 monthly (p_entry 1 only the closing-of-accounts vouchers,
-- 2 only the closing voucher, 0 neither), 2 daily (per day: ordinary vouchers, then the closing-of-accounts
-- vouchers), 3 one per voucher; the opening and the closing voucher always stand alone, and a run never
-- jumps a number that is not given. Shared by the accounting and the group ledger's issues.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_SummaryRuns(p_kind integer, p_entry integer, p_nos integer[],
                                                   p_dates varchar[], p_species integer[], p_system integer[])
RETURNS TABLE (StartNo integer, EndNo integer, StartDate varchar, EndDate varchar, SystemDocument integer)
LANGUAGE sql IMMUTABLE AS $$
WITH v AS (
    SELECT u.DocumentNo, u.DocumentDate, u.Species, coalesce(u.SystemDocument, 0) AS SystemDocument
      FROM unnest(p_nos, p_dates, p_species, p_system) u(DocumentNo, DocumentDate, Species, SystemDocument)
     WHERE p_kind <> 1 OR CASE p_entry WHEN 1 THEN coalesce(u.SystemDocument, 0) = 1
                                       WHEN 2 THEN coalesce(u.SystemDocument, 0) = 2
                                       ELSE coalesce(u.SystemDocument, 0) NOT IN (1, 2) END),
k AS (
    SELECT v.*,
           CASE p_kind WHEN 3 THEN v.DocumentNo::text
                       WHEN 2 THEN v.DocumentDate || CASE WHEN v.Species IN (102, 103) THEN v.Species::text
                                                          WHEN v.Species = 101 THEN 'b' ELSE '' END
                       ELSE CASE WHEN v.Species IN (102, 103) THEN v.Species::text ELSE '' END END AS GroupKey
      FROM v),
b AS (
    SELECT k.*,
           CASE WHEN k.GroupKey IS DISTINCT FROM lag(k.GroupKey) OVER w
                  OR k.DocumentNo <> lag(k.DocumentNo) OVER w + 1 THEN 1 ELSE 0 END AS NewRun
      FROM k WINDOW w AS (ORDER BY k.DocumentNo)),
r AS (SELECT b.*, sum(b.NewRun) OVER (ORDER BY b.DocumentNo) AS Run FROM b)
SELECT min(r.DocumentNo), max(r.DocumentNo), min(r.DocumentDate)::varchar, max(r.DocumentDate)::varchar,
       CASE WHEN bool_or(r.SystemDocument = 2) THEN 2 ELSE 0 END
  FROM r GROUP BY r.Run ORDER BY 1
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_SummaryRuns IS
    'Cuts given final vouchers into the runs of summary vouchers; read by the accounting and group summary issues.';
