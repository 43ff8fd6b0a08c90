-- Whether count n of a tag may change now: not once documents settled the tag, not before the previous
-- count is complete, not after the next one was entered. Raises with the message to show.
CREATE OR REPLACE FUNCTION Clr.SP_CheckCountEditable(p_company integer, p_header integer, p_count integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_tag record := Clr.Fun_LockedTag(p_company, p_header);
BEGIN
    IF p_count NOT BETWEEN 1 AND coalesce(v_tag.Count, 1) THEN
        RAISE EXCEPTION 'شمارش انتخابی در روش انبارگردانی نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_tag.RNExcess > 0 OR v_tag.RNLack > 0 OR v_tag.Status = 1 THEN
        RAISE EXCEPTION 'به دلیل صدور سند امکان ویرایش وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_count = 2 AND Clr.Fun_CountIncomplete(p_company, p_header, 1) THEN
        RAISE EXCEPTION 'شمارش اول انجام نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_count = 3 AND Clr.Fun_CountIncomplete(p_company, p_header, 2) THEN
        RAISE EXCEPTION 'شمارش دوم تکمیل نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_count < v_tag.Count AND EXISTS (SELECT 1 FROM Clr.Fun_TagCountRows(p_company, p_header, p_count + 1) r
                                          WHERE r.Counted) THEN
        RAISE EXCEPTION '%', CASE p_count WHEN 1 THEN 'شمارش دوم انجام شده است.' ELSE 'شمارش سوم انجام شده است.' END
            USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_CheckCountDocumentsConfirmed(p_company, v_tag.RNCellar, v_tag.FiscalYear, v_tag.DatePeriod);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckCountEditable(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CheckCountEditable IS
    'Refuses a change of a count a tag may not take now. Called by the count save and erase.';
