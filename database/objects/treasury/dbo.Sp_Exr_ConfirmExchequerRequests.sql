-- One decision on a payment request line by the session's user, under right 121 (p_status 1 back to review,
-- 2 approve with p_amount, 3 cancel; p_final the overall decision). Approvers decide in the order of their
-- priorities: a decision waits until every approver before the user has approved, and is taken back only
-- while no approver after the user has decided. The overall decision belongs to an active final approver of
-- the request's process, once every other approver of the line has approved. The process says who decides,
-- the issuer included when it names them; nobody decides on a paid line. A refusal is returned with
-- ErrorCode '1' and changes nothing.
DROP FUNCTION IF EXISTS dbo.Sp_Exr_ConfirmExchequerRequests(integer, integer, integer, numeric, varchar, boolean);
CREATE FUNCTION dbo.Sp_Exr_ConfirmExchequerRequests(p_company integer, p_line integer, p_status integer,
                                                     p_amount numeric, p_date varchar, p_final boolean)
RETURNS TABLE (ErrorMsg text, ErrorCode text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 121);
    v_line Tbl_Exr_RequestFromExchequerDetails%ROWTYPE;
    v_head Tbl_Exr_RequestFromExchequerHead%ROWTYPE;
    v_mine Tbl_Exr_RequestFromExchequerSecondersDetails%ROWTYPE;
BEGIN
    SELECT * INTO v_line FROM Tbl_Exr_RequestFromExchequerDetails d
     WHERE d.Company = p_company AND d.Id = p_line FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'درخواست مورد نظر یافت نشد'::text, '1'::text;
        RETURN;
    END IF;
    SELECT * INTO v_head FROM Tbl_Exr_RequestFromExchequerHead h WHERE h.Company = p_company AND h.Id = v_line.RefId;
    SELECT * INTO v_mine FROM Tbl_Exr_RequestFromExchequerSecondersDetails s
     WHERE s.Company = p_company AND s.DRefId = p_line AND s.SencenderID = v_user FOR UPDATE;
    RETURN QUERY SELECT m, '1'::text FROM (SELECT CASE
        WHEN p_status IS NULL OR p_status NOT IN (1, 2, 3) THEN 'وضعیت تایید نامعتبر است'
        WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN 'تاریخ تایید نامعتبر است'
        WHEN v_line.ExchequerAdvertRecNo IS NOT NULL THEN 'بر مبنای درخواست سند خزانه داری صادر شده!'
        WHEN p_status = 2 AND (p_amount IS NULL OR p_amount <= 0 OR p_amount > v_line.RequestAmount)
            THEN 'مبلغ مورد تایید باید بیشتر از صفر و حداکثر برابر مبلغ درخواست باشد'
        WHEN NOT p_final AND v_mine.Id IS NULL THEN 'شما تایید کننده این درخواست نیستید'
        WHEN NOT p_final AND v_line.DIndexStatus <> 1 THEN 'تصمیم نهایی درباره این درخواست گرفته شده است'
        WHEN NOT p_final AND p_status IN (2, 3) AND EXISTS (
                 SELECT 1 FROM Tbl_Exr_RequestFromExchequerSecondersDetails s
                  WHERE s.Company = p_company AND s.DRefId = p_line AND s.PriorityNo < v_mine.PriorityNo
                    AND s.DIndexStatus <> 2)
            THEN 'تایید کنندگان با اولویت بالاتر هنوز تایید نکرده اند'
        WHEN NOT p_final AND p_status = 1 AND EXISTS (
                 SELECT 1 FROM Tbl_Exr_RequestFromExchequerSecondersDetails s
                  WHERE s.Company = p_company AND s.DRefId = p_line AND s.PriorityNo > v_mine.PriorityNo
                    AND s.DIndexStatus <> 1)
            THEN 'تایید کنندگان بعدی درباره این درخواست تصمیم گرفته اند'
        WHEN p_final AND NOT EXISTS (
                 SELECT 1 FROM Tbl_Exr_RequestSeconderStepsDetail s
                  WHERE s.Company = p_company AND s.RefId = v_head.RefIdSteps AND s.SencenderID = v_user
                    AND s.IsMaster = 1 AND s.IsActive = 1)
            THEN 'شما تایید کننده نهایی این فرایند نیستید'
        WHEN p_final AND p_status = 2 AND EXISTS (
                 SELECT 1 FROM Tbl_Exr_RequestFromExchequerSecondersDetails s
                  WHERE s.Company = p_company AND s.DRefId = p_line AND s.SencenderID <> v_user
                    AND s.DIndexStatus <> 2)
            THEN 'تایید کنندگان قبلی هنوز تایید نکرده اند'
        END AS m) r WHERE r.m IS NOT NULL;
    IF FOUND THEN
        RETURN;
    END IF;

    IF v_mine.Id IS NOT NULL THEN
        UPDATE Tbl_Exr_RequestFromExchequerSecondersDetails s
           SET DIndexStatus = p_status, ConfirmeDate = CASE WHEN p_status = 1 THEN NULL ELSE p_date END,
               ConfirmedAmount = CASE WHEN p_status = 2 THEN p_amount END
         WHERE s.Company = p_company AND s.Id = v_mine.Id;
    END IF;
    IF p_final THEN
        UPDATE Tbl_Exr_RequestFromExchequerDetails d
           SET DIndexStatus = p_status, ConfirmedAmount = CASE WHEN p_status = 2 THEN p_amount END
         WHERE d.Company = p_company AND d.Id = p_line;
    END IF;
    RETURN QUERY SELECT ''::text, '0'::text;
END $$;
REVOKE ALL ON FUNCTION dbo.Sp_Exr_ConfirmExchequerRequests(integer, integer, integer, numeric, varchar, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Sp_Exr_ConfirmExchequerRequests(integer, integer, integer, numeric, varchar, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_Exr_ConfirmExchequerRequests IS
    'Records one approver''s or the final approver''s decision on a request line, in order of the approvers. Called by TForm_Exr_RequestFromExchequerList.';
