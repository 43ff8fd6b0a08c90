-- The treasury movements up to p_end that the overview and the turnover count for a user: those of the groups
-- p_main (null for all), with their object's code and name (cash box, bank account or detail account) and
-- their currency's, kept to the objects p_operation and the currencies p_valuta (null for all); in the
-- currency view (p_rial false) the home currency is left out. With the access switch (p_access), movements of
-- cash boxes p_user keeps no cash for and of bank accounts not open to p_user are left out; those of bank
-- accounts hidden from the session's user always are. Amount is the signed amount the view counts. Objects
-- are named only when p_objects asks. It has no search path of its own so that its callers' statements take
-- it in whole (it is called only by definer functions, which fix theirs). p_summed: see
-- Exr.Fun_TreasuryMovements.
DROP FUNCTION IF EXISTS Exr.Fun_TreasuryMovementsOfUser(integer, integer, boolean, varchar, text[], text[], text[],
                                                        boolean, boolean);
DROP FUNCTION IF EXISTS Exr.Fun_TreasuryMovementsOfUser(integer, integer, boolean, varchar, text[], text[], text[],
                                                        boolean, boolean, varchar);
CREATE FUNCTION Exr.Fun_TreasuryMovementsOfUser(p_company integer, p_user integer, p_access boolean,
                                                    p_end varchar, p_main text[], p_operation text[],
                                                    p_valuta text[], p_rial boolean, p_objects boolean,
                                                    p_summed varchar DEFAULT NULL)
RETURNS TABLE (Grp varchar(2), Side smallint, RecNo integer, DRecNo integer, IndexDocument integer,
               MoveDate varchar(10), Accounting smallint, ByAccounting boolean, ObjKind smallint, ObjId integer,
               Valuta integer, Num numeric, Rial numeric, Rate numeric, Label varchar(100), AdvertRecNo integer,
               Series varchar(50), Serial bigint, Des varchar(1000), ObjCode varchar, ObjName varchar,
               ValCode varchar, ValName varchar, Amount numeric, FiscalYear varchar(10), DocumentNo integer,
               DayNo integer, IndexState smallint, OperationDate varchar(10), Persona integer, Party integer,
               NameArm varchar(200), DRNBank integer, NumberAccount varchar(50))
LANGUAGE sql STABLE AS $$
    SELECT t.Grp, t.Side, t.RecNo, t.DRecNo, t.IndexDocument, t.MoveDate, t.Accounting, t.ByAccounting, t.ObjKind,
           t.ObjId, t.Valuta, t.Num, t.Rial, t.Rate, t.Label, t.AdvertRecNo, t.Series, t.Serial, t.Des,
           o.Code, o.Name, v.CodeFormal::varchar, v.NameValuta::varchar,
           CASE WHEN p_rial THEN t.Rial ELSE t.Num END * t.Side, t.FiscalYear, t.DocumentNo, t.DayNo, t.IndexState,
           t.OperationDate, t.Persona, t.Party, t.NameArm, t.DRNBank, t.NumberAccount
      FROM Exr.Fun_TreasuryMovements(p_company, p_end, p_main, p_summed) t
      LEFT JOIN Exr.Fun_TreasuryListObjects(p_company, p_operation) o ON p_objects AND o.Kind = t.ObjKind AND o.Id = t.ObjId
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p_company AND v.RecNo = t.Valuta
     WHERE (p_main IS NULL OR t.Grp = ANY (p_main))
       -- The objects by their numbers, which the kept movements are found by (the array for the index).
       AND (p_operation IS NULL OR t.ObjId = ANY (ARRAY(
                SELECT k.Id FROM Exr.Fun_TreasuryListObjects(p_company, p_operation) k)))
       AND (p_operation IS NULL OR (t.ObjKind, t.ObjId) IN (
                SELECT k.Kind, k.Id FROM Exr.Fun_TreasuryListObjects(p_company, p_operation) k))
       AND (p_valuta IS NULL OR v.CodeFormal = ANY (p_valuta))
       AND (p_rial OR t.Valuta <> (SELECT dbo.Fun_Acc_BaseValuta(p_company)))
       -- Bank accounts the session user may not read are left out whatever the switch (the tables' policy
       -- Bank_Read, which these callers pass by): the array is worked out once for the statement.
       AND coalesce(t.BankId <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
       AND coalesce(NOT (t.ObjKind = 7 AND t.ObjId = ANY ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[])), true)
       AND (NOT p_access OR t.CashId IS NULL OR t.CashId = 0 OR EXISTS (
                SELECT 1 FROM Tbl_Acc_DefineCashier k JOIN Tbl_Main_DefineUser u
                    ON u.Company = k.Company AND u.RNPersona = k.RNPersona
                 WHERE k.Company = p_company AND k.RefCash = t.CashId AND u.UserID = p_user))
       AND (NOT p_access OR t.BankId IS NULL OR t.BankId = 0
            OR t.Grp NOT IN ('01', '02', '03', '04', '05', '09', '10', '11')
            OR EXISTS (SELECT 1 FROM Tbl_Acc_AccessAccountBank b
                        WHERE b.Company = p_company AND b.RefAccount = t.BankId AND b.UserID = p_user))
$$;
REVOKE ALL ON FUNCTION Exr.Fun_TreasuryMovementsOfUser(integer, integer, boolean, varchar, text[], text[], text[], boolean, boolean, varchar)
    FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryMovementsOfUser IS
    'The treasury movements a user''s overview and turnover count, with their objects and currencies. Called by Exr.SP_Perusal and Exr.SP_Circuit.';
