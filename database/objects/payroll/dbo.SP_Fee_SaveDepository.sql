-- Saves a savings fund: a new one (p_recno null: its number from the key counter) under right 745, a change
-- under 14120. The title is unique in the company when spaces are ignored; the ceiling of a loan it pays is
-- a whole amount, 0 for none. A fund is a row: its shares and balance are item rows of the payslips
-- (D, DM, DE, DD and its number), so no column is made. A change carries p_version, the version of the
-- fund ('fee.depository') its window read; one changed since is refused (SQLSTATE TV001). Returns the
-- fund's number.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveDepository(integer, integer, varchar, numeric, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveDepository(p_company integer, p_recno integer, p_name varchar,
                                                    p_pay numeric, p_active integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer := p_recno;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_recno IS NULL THEN 745 ELSE 14120 END);
    IF btrim(coalesce(p_name, '')) = '' THEN
        RAISE EXCEPTION 'عنوان را وارد کنید .' USING ERRCODE = 'check_violation';
    END IF;
    IF length(p_name) > 100 OR coalesce(p_pay, 0) < 0 OR coalesce(p_pay, 0) <> trunc(coalesce(p_pay, 0))
       OR coalesce(p_active, 1) NOT IN (0, 1) THEN
        RAISE EXCEPTION 'مقادیر صندوق نامعتبر می باشد .' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- Two saves of the same title wait for each other here.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_DefineDepository'), p_company);
    IF p_recno IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('fee.depository', p_company, ARRAY[p_recno::text], p_version);
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_DefineDepository WHERE Company = p_company
                  AND regexp_replace(NameDepository, '\s', '', 'g') = regexp_replace(p_name, '\s', '', 'g')
                  AND RecNo IS DISTINCT FROM p_recno) THEN
        RAISE EXCEPTION 'عنوان تکراری می باشد .' USING ERRCODE = 'unique_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definedepository', true);
    IF p_recno IS NULL THEN
        v_recno := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Fee_DefineDepository');
        INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository, Pay, Active)
        VALUES (p_company, v_recno, p_name, coalesce(p_pay, 0), coalesce(p_active, 1));
    ELSE
        UPDATE Tbl_Fee_DefineDepository SET NameDepository = p_name, Pay = coalesce(p_pay, 0),
                                            Active = coalesce(p_active, 1)
         WHERE Company = p_company AND RecNo = p_recno;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'صندوق انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definedepository', false);
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveDepository(integer, integer, varchar, numeric, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveDepository(integer, integer, varchar, numeric, integer, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveDepository IS 'Saves a savings fund. Called by the fund window.';
