-- The kept treasury movements of a company that differ from the same lines' movements worked out again
-- (Kept true: kept and not worked out; false: worked out and not kept), and the month sums (DRecNo null,
-- MoveDate the month) that differ from the kept movements summed again. Empty when they agree.
CREATE OR REPLACE FUNCTION Exr.Fun_TreasuryMovesStale(p_company integer)
RETURNS TABLE (Kept boolean, DRecNo integer, Grp varchar, Side smallint, ObjKind smallint, ObjId integer,
               MoveDate varchar, Num numeric, Rial numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH k AS (
        SELECT t.Grp, t.Side, t.RecNo, t.DRecNo, t.IndexDocument, t.MoveDate, t.Accounting, t.ByAccounting,
               t.ObjKind, t.ObjId, t.Valuta, t.Num, t.Rial, t.Rate, t.CashId, t.BankId, t.Label, t.AdvertRecNo,
               t.Series, t.Serial, t.Des, t.FiscalYear, t.DocumentNo, t.DayNo, t.IndexState, t.OperationDate, t.Persona,
               t.Party, t.NameArm, t.DRNBank, t.NumberAccount
          FROM Exr.Tbl_TreasuryMove t WHERE t.Company = p_company),
    c AS (
        SELECT * FROM Exr.Fun_TreasuryMovesOfLines(p_company, ARRAY(
                   SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d WHERE d.Company = p_company)))
    SELECT true, x.DRecNo, x.Grp, x.Side, x.ObjKind, x.ObjId, x.MoveDate, x.Num, x.Rial
      FROM (SELECT * FROM k EXCEPT ALL SELECT * FROM c) x
    UNION ALL
    SELECT false, x.DRecNo, x.Grp, x.Side, x.ObjKind, x.ObjId, x.MoveDate, x.Num, x.Rial
      FROM (SELECT * FROM c EXCEPT ALL SELECT * FROM k) x
    UNION ALL
    SELECT x.Kept, NULL, x.Grp, NULL, x.ObjKind, x.ObjId, x.Month, x.Num, x.Rial
      FROM (SELECT coalesce(a.Company, b.Company) IS NOT NULL AND b.Company IS NULL AS Kept,
                   coalesce(a.Grp, b.Grp) AS Grp, coalesce(a.ObjKind, b.ObjKind) AS ObjKind,
                   coalesce(a.ObjId, b.ObjId) AS ObjId, coalesce(a.Month, b.Month) AS Month,
                   coalesce(a.Num, 0) - coalesce(b.Num, 0) AS Num, coalesce(a.Rial, 0) - coalesce(b.Rial, 0) AS Rial,
                   coalesce(a.Moves, 0) - coalesce(b.Moves, 0) AS Moves
              FROM (SELECT k.Company, k.Month, k.Grp, k.ObjKind, k.ObjId, k.Valuta, k.CashId, k.BankId, k.ByAccounting,
                           k.Accounting, k.NumSign, k.RialSign, sum(k.Num) AS Num, sum(k.Rial) AS Rial,
                           sum(k.Moves) AS Moves
                      FROM (SELECT * FROM Exr.Tbl_TreasuryMonth WHERE Company = p_company
                            UNION ALL
                            SELECT * FROM Exr.Tbl_TreasuryMonthDelta WHERE Company = p_company) k
                     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12
                    HAVING sum(k.Moves) <> 0) a
              FULL JOIN Exr.Fun_TreasuryMonthSums(ARRAY(
                            SELECT t FROM Exr.Tbl_TreasuryMove t WHERE t.Company = p_company), 1) b
                USING (Company, Month, Grp, ObjKind, ObjId, Valuta, CashId, BankId, ByAccounting, Accounting, NumSign,
                       RialSign)) x
     WHERE x.Num <> 0 OR x.Rial <> 0 OR x.Moves <> 0
$$;

REVOKE ALL ON FUNCTION Exr.Fun_TreasuryMovesStale(integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryMovesStale IS
    'Kept treasury movements beside their working out again from the lines, where they differ. Called by the tests of the kept movements.';
