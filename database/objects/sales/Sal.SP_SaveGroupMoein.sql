-- Adds (p_add) or removes a ledger of the trading-party account report for the session's company; the
-- ledger must be the company's. Right 7153 (accounting and sales menus) or 3244 (the shop's).
CREATE OR REPLACE FUNCTION Sal.SP_SaveGroupMoein(p_moein integer, p_add boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    IF v_company IS NULL OR NOT (Main.Fun_HasRight(7153) OR Main.Fun_HasRight(3244)) THEN
        RAISE EXCEPTION 'دسترسی به این عملیات وجود ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_add THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = v_company AND m.RecNo = p_moein) THEN
            RAISE EXCEPTION 'معین انتخاب شده معتبر نیست' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        INSERT INTO Sal.Tbl_DefineGroupMoein (Company, RNMoein) VALUES (v_company, p_moein)
            ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM Sal.Tbl_DefineGroupMoein g WHERE g.Company = v_company AND g.RNMoein = p_moein;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveGroupMoein(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveGroupMoein(integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveGroupMoein IS
    'Adds or removes a ledger of the trading-party account report. Called by the ledgers dialog.';
