-- Why the session's user may not price (p_right 'Pricing') or take back the pricing ('Del_Pricing') of the
-- warehouses named: the message for the first of them, in the order given, without a users' warehouse
-- right row in force with that flag; null when every one has it. The installation's role may act on all.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingCellarRefusal(p_cellars integer[], p_right text)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_cellar record;
BEGIN
    IF lower(p_right) NOT IN ('pricing', 'del_pricing') THEN
        RAISE EXCEPTION 'unknown pricing right %', p_right USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NULL;
    END IF;
    SELECT c.CodeCellar, c.NameCellar, t.Cellar INTO v_cellar
      FROM unnest(p_cellars) WITH ORDINALITY AS t(Cellar, Ord)
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = Main.Fun_SessionCompany() AND c.RecNo = t.Cellar
     WHERE t.Cellar IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars(p_right) u WHERE u.RecNo = t.Cellar)
     ORDER BY t.Ord LIMIT 1;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    RETURN 'کاربر اجازه '
           || CASE WHEN lower(p_right) = 'pricing' THEN ' قیمت گذاری انبار' ELSE ' برگشت از قیمت گذاری انبار ' || 'س' END
           || '"' || coalesce(v_cellar.CodeCellar, v_cellar.Cellar::text) || ' ' || coalesce(v_cellar.NameCellar, '')
           || '"' || ' را ندارد.';
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingCellarRefusal(integer[], text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricingCellarRefusal(integer[], text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_PricingCellarRefusal IS
    'Why the session user may not price or take back the pricing of warehouses, or null. Called by TForm_Clr_ConfirmPriceCellar, Clr.Fun_PricingChecks, Clr.SP_RequirePricingCellar and the pricing engines.';
