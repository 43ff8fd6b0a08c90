-- Deletes a service purchase document in the caller's transaction, all of it or nothing: its rows, their
-- price rows, its order links (all three with the header) and the contract deductions withheld on it.
-- Right 2104, and for another issuer's document the group right to delete that issuer's documents (system
-- 2500). Refused, before anything goes: a document gone (7), one whose stored state is not the one the
-- window shows (another user changed it), one past temporary or made by the system, one a later document
-- took a row of; the header's state trigger holds the same for every writer.
DROP FUNCTION IF EXISTS dbo.SP_Buy_DeleteDocument(integer, integer);
CREATE FUNCTION dbo.SP_Buy_DeleteDocument(p_recno integer, p_loaded_state integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_old Tbl_Buy_HeadDocument%ROWTYPE;
BEGIN
    PERFORM Clr.SP_RequireRight(2104);
    SELECT * INTO v_old FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, v_old.IssuantID, 'Delete') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_old.IndexState IS DISTINCT FROM coalesce(p_loaded_state, v_old.IndexState) THEN
        RAISE EXCEPTION '%', 'این سند در جای دیگر تغییر یافته است و قابل حذف نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_old.System = 1 THEN
        RAISE EXCEPTION '%', 'این سند توسط سیستم صادر شده است و قابل حذف نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_old.IndexState > 1 THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || dbo.Fun_Buy_StateName(v_old.IndexState) || '" می باشد و قابل حذف نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF dbo.Fun_Buy_ServiceChangeRefusal(p_recno) IS NOT NULL THEN
        RAISE EXCEPTION '%', dbo.Fun_Buy_ServiceChangeRefusal(p_recno) USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Buy_SelectDeductionsTreaty s
     WHERE s.Company = v_company AND s.RefRecNo = p_recno AND s.IndexDocument = v_old.IndexDocument;
    DELETE FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_DeleteDocument(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_DeleteDocument(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_DeleteDocument IS
    'Deletes a temporary service purchase document with everything that hangs on it, in one transaction. Called by BuyDocumentsData::pDelete.';
