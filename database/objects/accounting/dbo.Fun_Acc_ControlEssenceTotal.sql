-- The account nature control's Kol list: each Kol whose year balance runs against its nature (1 debit,
-- 2 credit); RecNo is the Kol's group, as the Kol definition window takes it.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_ControlEssenceTotal(integer, varchar);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ControlEssenceTotal(p_company integer, p_fiscal_year varchar,
                                                             p_group boolean DEFAULT false)
RETURNS TABLE (RecNo integer, RNTotal integer, CodeTotal varchar, NameTotal varchar, EssenceTotal varchar,
               Debris numeric, EssenceDebris varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT t.RefGroup, t.RecNo, t.CodeTotal, t.NameTotal,
           CASE t.EssenceAccount WHEN 1 THEN 'بدهکار' ELSE 'بستانکار' END, abs(sum(e.Balance)),
           CASE WHEN sum(e.Balance) > 0 THEN 'بدهکار' ELSE 'بستانکار' END
      FROM dbo.Fun_Acc_ControlEssence(p_company, p_fiscal_year, p_group) e
      JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = e.RNMoein
      JOIN dbo.Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
     WHERE t.EssenceAccount IN (1, 2)
     GROUP BY t.RecNo, t.RefGroup, t.CodeTotal, t.NameTotal, t.EssenceAccount
    HAVING t.EssenceAccount = 1 AND sum(e.Balance) < 0 OR t.EssenceAccount = 2 AND sum(e.Balance) > 0
     ORDER BY t.CodeTotal
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_ControlEssenceTotal(integer, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ControlEssenceTotal(integer, varchar, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_ControlEssenceTotal IS
    'Kol balances of a fiscal year against the Kol''s nature. Read by the account nature control window.';
