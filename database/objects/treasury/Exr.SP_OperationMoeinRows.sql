-- The counter-side account rows (Tbl_Exr_OperationMoein) a company's treasury posts its automatic articles
-- on, without their accounts: those missing are added for the session's company (the installation role
-- names it), so that a company made after the treasury's set-up can have its accounts chosen. Result: the
-- number of rows added.
CREATE OR REPLACE FUNCTION Exr.SP_OperationMoeinRows(p_company integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_count integer;
BEGIN
    IF v_company IS NULL THEN
        RETURN 0;
    END IF;
    INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName)
    SELECT v_company, v.Id, v.Name
      FROM (VALUES (500, 'دریافت وجه نقد'), (501, 'دریافت وجه نقد ارزی'), (502, 'پرداخت وجه نقد'),
                   (503, 'پرداخت وجه نقد ارزی'), (504, 'واریز بانکی از اشخاص و شرکتها'),
                   (505, 'واریز بانکی ارزی از اشخاص و شرکتها'), (506, 'برداشت بانکی به اشخاص و شرکتها'),
                   (507, 'برداشت بانکی ارزی به اشخاص و شرکتها'), (511, 'دریافت چک تجاری'),
                   (512, 'دریافت چک غیره تجاری'), (515, 'دریافت چک تجاری ارزی'),
                   (516, 'دریافت چک غیره تجاری ارزی'), (517, 'واگذاری چک به غیر'),
                   (518, 'واگذاری چک برای خرید دین')) AS v(Id, Name)
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_OperationMoeinRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_OperationMoeinRows(integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_OperationMoeinRows IS
    'Adds the counter-side account rows a company lacks; the contract is in the file''s head. Called by the operation codes window and patch 2975.';
