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
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 320);
    v_access boolean := Exr.Fun_AccessSwitch(p_company, v_user);
BEGIN
    PERFORM Exr.SP_FoldTreasuryMonths(p_company);
    RETURN QUERY
    -- Summed by object and currency first, so that objects are named once each, not once per movement.
    WITH f AS (
        SELECT m.Grp, m.ObjKind, m.ObjId, m.ValCode, m.ValName, m.Amount,
               m.MoveDate < p_start OR (m.ByAccounting AND m.Accounting = 0) AS Opening
          FROM Exr.Fun_TreasuryMovementsOfUser(p_company, v_user, v_access, p_end, p_main, p_operation, p_valuta,
                                               p_rial, false, p_start) m),
    o AS (
        SELECT f.Grp, CASE WHEN p_level = 'Operation' THEN f.ObjKind END AS ObjKind,
               CASE WHEN p_level = 'Operation' THEN f.ObjId END AS ObjId,
               CASE WHEN p_level = 'Valuta' THEN f.ValCode END AS ValCode,
               CASE WHEN p_level = 'Valuta' THEN f.ValName END AS ValName,
               coalesce(sum(f.Amount) FILTER (WHERE f.Opening AND f.Amount > 0), 0) AS SD,
               coalesce(-sum(f.Amount) FILTER (WHERE f.Opening AND f.Amount < 0), 0) AS SC,
               coalesce(sum(f.Amount) FILTER (WHERE NOT f.Opening AND f.Amount > 0), 0) AS D,
               coalesce(-sum(f.Amount) FILTER (WHERE NOT f.Opening AND f.Amount < 0), 0) AS C
          FROM f
         GROUP BY f.Grp, CASE WHEN p_level = 'Operation' THEN f.ObjKind END, CASE WHEN p_level = 'Operation' THEN f.ObjId END,
                  CASE WHEN p_level = 'Valuta' THEN f.ValCode END, CASE WHEN p_level = 'Valuta' THEN f.ValName END),
    s AS (
        SELECT k.Key, k.KeyName, min(o.Grp) AS Grp, sum(o.SD) AS SD, sum(o.SC) AS SC, sum(o.D) AS D, sum(o.C) AS C
          FROM o
          LEFT JOIN Exr.Fun_TreasuryListObjects(p_company, NULL) n ON p_level = 'Operation' AND n.Kind = o.ObjKind AND n.Id = o.ObjId
         CROSS JOIN LATERAL (SELECT CASE p_level WHEN 'Main' THEN o.Grp WHEN 'Operation' THEN n.Code ELSE o.ValCode END
                                        AS Key,
                                    CASE p_level WHEN 'Operation' THEN n.Name WHEN 'Valuta' THEN o.ValName END AS KeyName) k
         WHERE k.Key IS NOT NULL GROUP BY k.Key, k.KeyName)
    SELECT s.Key::varchar,
           coalesce(s.KeyName, Exr.Fun_TreasuryGroupName(s.Key))::varchar,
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
