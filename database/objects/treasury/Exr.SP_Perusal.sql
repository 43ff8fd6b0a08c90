-- The treasury overview for the session's user under right 320: per group (p_level 'Main'), per object of
-- the groups ('Operation') or per currency ('Valuta'), the opening debtor and creditor before p_start, the
-- turnover from p_start to p_end and the closing balance, in rials (p_rial) or in currency units (home
-- currency left out). p_main, p_operation and p_valuta keep the codes drilled from (null for all). With the
-- company's access switch on, movements of cash boxes the user keeps no cash for and of bank accounts not
-- open to the user are left out. Rows whose six amounts are all zero are left out.
DROP FUNCTION IF EXISTS Exr.SP_Perusal(integer, text, text[], text[], text[], varchar, varchar, boolean);
CREATE FUNCTION Exr.SP_Perusal(p_company integer, p_level text, p_main text[], p_operation text[],
                               p_valuta text[], p_start varchar, p_end varchar, p_rial boolean)
RETURNS TABLE (Code varchar, Name varchar, StartDebtor numeric, StartCreditor numeric, Debtor numeric,
               Creditor numeric, DebrisDebtor numeric, DebrisCreditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 320);
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_access boolean := v_user <> 0 AND coalesce((SELECT m.Exr_Access = 1 FROM Main.Tbl_SystemManager m
                                                  WHERE m.Company = p_company), false);
BEGIN
    RETURN QUERY
    WITH m AS (
        SELECT t.*, o.Code AS ObjCode, o.Name AS ObjName, v.CodeFormal AS ValCode, v.NameValuta AS ValName,
               CASE WHEN p_rial THEN t.Rial ELSE t.Num END * t.Side AS Amount,
               t.MoveDate < p_start OR (t.ByAccounting AND t.Accounting = 0) AS Opening
          FROM Exr.Fun_TreasuryMovements(p_company, p_end) t
          LEFT JOIN LATERAL (
                SELECT c.CodeCash::varchar AS Code, c.NameCash::varchar AS Name FROM Tbl_Acc_DefineCash c
                 WHERE t.ObjKind = 11 AND c.Company = p_company AND c.RecNo = t.ObjId
                UNION ALL
                SELECT a.CodeAccount::varchar, a.NumberAccount::varchar FROM Tbl_Acc_DefineAccountBank a
                 WHERE t.ObjKind = 7 AND a.Company = p_company AND a.RecNo = t.ObjId
                UNION ALL
                SELECT f.CodeFormal::varchar, f.NameFormal::varchar FROM View_Acc_ListFormal f
                 WHERE t.ObjKind IN (2, 3) AND f.Company = p_company AND f.StateFormal = t.ObjKind
                   AND f.RecNo = t.ObjId) o ON p_level = 'Operation' OR p_operation IS NOT NULL
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p_company AND v.RecNo = t.Valuta
         WHERE (p_main IS NULL OR t.Grp = ANY (p_main))
           AND (p_rial OR t.Valuta <> v_base)
           AND (NOT v_access OR t.CashId IS NULL OR t.CashId = 0 OR EXISTS (
                    SELECT 1 FROM Tbl_Acc_DefineCashier k JOIN Tbl_Main_DefineUser u
                        ON u.Company = k.Company AND u.RNPersona = k.RNPersona
                     WHERE k.Company = p_company AND k.RefCash = t.CashId AND u.UserID = v_user))
           AND (NOT v_access OR t.BankId IS NULL OR t.BankId = 0 OR t.Grp NOT IN ('01', '02', '03', '04', '09')
                OR EXISTS (SELECT 1 FROM Tbl_Acc_AccessAccountBank b
                            WHERE b.Company = p_company AND b.RefAccount = t.BankId AND b.UserID = v_user))),
    f AS (
        SELECT CASE p_level WHEN 'Main' THEN m.Grp WHEN 'Operation' THEN m.ObjCode ELSE m.ValCode END AS Key,
               CASE p_level WHEN 'Operation' THEN m.ObjName WHEN 'Valuta' THEN m.ValName END AS KeyName,
               m.Grp, m.Amount, m.Opening
          FROM m
         WHERE (p_operation IS NULL OR m.ObjCode = ANY (p_operation))
           AND (p_valuta IS NULL OR m.ValCode = ANY (p_valuta))),
    s AS (
        SELECT f.Key, f.KeyName, min(f.Grp) AS Grp,
               coalesce(sum(f.Amount) FILTER (WHERE f.Opening AND f.Amount > 0), 0) AS SD,
               coalesce(-sum(f.Amount) FILTER (WHERE f.Opening AND f.Amount < 0), 0) AS SC,
               coalesce(sum(f.Amount) FILTER (WHERE NOT f.Opening AND f.Amount > 0), 0) AS D,
               coalesce(-sum(f.Amount) FILTER (WHERE NOT f.Opening AND f.Amount < 0), 0) AS C
          FROM f WHERE f.Key IS NOT NULL GROUP BY f.Key, f.KeyName)
    SELECT s.Key::varchar,
           coalesce(s.KeyName, CASE s.Key WHEN '01' THEN 'صندوق ها' WHEN '02' THEN 'بانک ها'
                                          WHEN '03' THEN 'اسناد دریافتنی نزد صندوق' WHEN '04' THEN 'اسناد در جریان وصول'
                                          WHEN '09' THEN 'اسناد پرداختنی' END)::varchar,
           s.SD::numeric(19,4), s.SC::numeric(19,4), s.D::numeric(19,4), s.C::numeric(19,4),
           greatest(s.SD + s.D - s.SC - s.C, 0)::numeric(19,4), greatest(s.SC + s.C - s.SD - s.D, 0)::numeric(19,4)
      FROM s
     WHERE s.SD <> 0 OR s.SC <> 0 OR s.D <> 0 OR s.C <> 0
     ORDER BY array_position(ARRAY['01', '02', '05', '03', '04', '06', '07', '08', '09', '10', '11', '12'], s.Grp), 1;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_Perusal(integer, text, text[], text[], text[], varchar, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_Perusal(integer, text, text[], text[], text[], varchar, varchar, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_Perusal IS
    'The treasury overview by group, object or currency for a period, as rows. Called by the treasury overview window.';
