-- Refuses a change of the purchase purposes of request line p_line unless the user holds right 120 and the
-- line is the company's, neither decided nor paid; locks the line.
CREATE OR REPLACE FUNCTION Exr.SP_CheckPurposeLine(p_company integer, p_line integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT coalesce(Main.Fun_HasRight(120), false) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT d.DIndexStatus, d.ExchequerAdvertRecNo INTO v_line FROM Tbl_Exr_RequestFromExchequerDetails d
     WHERE d.Company = p_company AND d.Id = p_line FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ردیف درخواست یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_line.DIndexStatus > 1 OR v_line.ExchequerAdvertRecNo IS NOT NULL THEN
        RAISE EXCEPTION 'ردیف تایید یا لغو شده قابل ویرایش نیست' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckPurposeLine(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckPurposeLine IS
    'Holds who may change a request line''s purchase purposes and when. Called by Exr.SP_AddPurchasePurposes and Exr.SP_SavePurchasePurposes.';
