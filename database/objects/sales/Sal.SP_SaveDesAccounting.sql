-- Saves the description templates of a sale form of the session's company (one row per form, made on its
-- first save): debit, credit and factor lines, each a token list of fixed texts and the line builder's
-- fields (the table's check refuses anything else). Needs right 3136. p_version: the version of the form's
-- templates ('sal.desaccounting', named by the form) the window read with them, 0 where it read none;
-- templates stored or changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveDesAccounting(integer, integer, jsonb, jsonb, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_SaveDesAccounting(p_company integer, p_refform integer, p_debtor jsonb,
                                                    p_creditor jsonb, p_belong jsonb,
                                                    p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_recno integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3136) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineForm f WHERE f.Company = v_company AND f.RecNo = p_refform FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرم انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    -- One writer of a form's templates at a time, so that a first save is not written over either.
    PERFORM pg_advisory_xact_lock(v_company, hashtext('Sal.Tbl_DesAccounting|' || p_refform));
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DesAccounting d WHERE d.Company = v_company AND d.RefForm = p_refform) THEN
        PERFORM Main.SP_CheckRecordVersion('sal.desaccounting', v_company, ARRAY[p_refform::text], p_version);
    END IF;
    UPDATE Sal.Tbl_DesAccounting d
       SET ENDebtor = coalesce(p_debtor, '[]'), ENCreditor = coalesce(p_creditor, '[]'),
           ENBelong = coalesce(p_belong, '[]')
     WHERE d.Company = v_company AND d.RefForm = p_refform
    RETURNING d.RecNo INTO v_recno;
    IF NOT FOUND THEN
        v_recno := Main.Fun_TakeKeysByBlock(v_company, 'Sal', 'Tbl_DesAccounting');
        INSERT INTO Sal.Tbl_DesAccounting (Company, RecNo, RefForm, ENDebtor, ENCreditor, ENBelong)
        VALUES (v_company, v_recno, p_refform, coalesce(p_debtor, '[]'), coalesce(p_creditor, '[]'),
                coalesce(p_belong, '[]'))
        ON CONFLICT (Company, RefForm) DO UPDATE
            SET ENDebtor = excluded.ENDebtor, ENCreditor = excluded.ENCreditor, ENBelong = excluded.ENBelong
        RETURNING RecNo INTO v_recno;
    END IF;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveDesAccounting(integer, integer, jsonb, jsonb, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveDesAccounting(integer, integer, jsonb, jsonb, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveDesAccounting IS
    'Saves a sale form''s voucher-line description templates (token lists) under right 3136. Called by the templates window.';
