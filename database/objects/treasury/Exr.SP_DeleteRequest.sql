-- Deletes a payment request with its lines, approvers and purchase purposes under right 120; a request with
-- a paid or approved line stays.
CREATE OR REPLACE FUNCTION Exr.SP_DeleteRequest(p_company integer, p_request integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, 120);
    PERFORM 1 FROM Tbl_Exr_RequestFromExchequerHead h WHERE h.Company = p_company AND h.Id = p_request FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_RequestFromExchequerDetails d
                WHERE d.Company = p_company AND d.RefId = p_request AND d.ExchequerAdvertRecNo IS NOT NULL) THEN
        RAISE EXCEPTION 'بر مبنای درخواست سند خزانه داری صادر شده!' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_RequestFromExchequerDetails d
                WHERE d.Company = p_company AND d.RefId = p_request AND d.DIndexStatus = 2) THEN
        RAISE EXCEPTION 'یک یا تعدادی از درخواست ها تایید شده است!' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Exr_TempExchequerPurpose t
     WHERE t.Company = p_company
       AND t.AdvertRecNo IN (SELECT d.Id FROM Tbl_Exr_RequestFromExchequerDetails d
                              WHERE d.Company = p_company AND d.RefId = p_request);
    DELETE FROM Tbl_Exr_RequestFromExchequerHead h WHERE h.Company = p_company AND h.Id = p_request;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteRequest(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteRequest(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteRequest IS
    'Deletes a payment request that has no approved or paid line. Called by TForm_Exr_RequestFromExchequer.';
