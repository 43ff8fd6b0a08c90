-- Stores p_rows ([{Date, Rial, PercentPay}, ...]) as the instalment schedule of a sale document of the
-- session's company, in place of the one it had, under right 3277 and the amounts right 3341. Every due
-- date is a solar date on or after the sale date, every amount above 0, and the amounts add up to the
-- document's total; the days, interest and totals are those of Sal.Fun_PayMentFigures, counted now. The
-- document is locked, and its rows' trigger refuses a held document. p_version: the version of the document
-- ('sal.document') the window read with the schedule; a document whose rows, factors or schedule changed
-- since is refused (SQLSTATE TV001). Returns the rows stored.
DROP FUNCTION IF EXISTS Sal.SP_SavePayMent(integer, integer, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_SavePayMent(p_company integer, p_ref integer, p_rows jsonb, p_version bigint)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_doc record;
    v_bad record;
    v_count integer;
BEGIN
    PERFORM Sal.SP_RequireSaleRight(p_company, 3277);
    PERFORM Sal.SP_RequireSaleAmounts(p_company);
    SELECT * INTO v_doc FROM Sal.Fun_PayMentDocument(p_company, p_ref, true);
    -- The schedule is replaced whole, and its total is the document's: both as the window read them.
    PERFORM Main.SP_CheckRecordVersion('sal.document', p_company, ARRAY[p_ref::text], p_version);
    IF v_doc.Held IS NOT NULL THEN
        RAISE EXCEPTION 'اقساط سند تایید، ابطال یا اختتام شده قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF jsonb_typeof(coalesce(p_rows, '[]')) <> 'array' OR jsonb_array_length(coalesce(p_rows, '[]')) = 0 THEN
        RAISE EXCEPTION 'لطفا اقساط را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_PayMent ON COMMIT DROP AS
    SELECT * FROM Sal.Fun_PayMentFigures(p_company, p_ref, p_rows);
    SELECT * INTO v_bad FROM Tmp_PayMent t WHERE t.SumDay < 0 OR t.Rial <= 0 OR t.PercentPay < 0
     ORDER BY t.Num LIMIT 1;
    IF FOUND AND v_bad.SumDay < 0 THEN
        RAISE EXCEPTION 'تاریخ سررسید قسط % معتبر نیست یا قبل از تاریخ فروش است.', v_bad.Num
            USING ERRCODE = 'check_violation';
    ELSIF FOUND THEN
        RAISE EXCEPTION 'مبلغ قسط % را وارد کنید.', v_bad.Num USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT sum(t.Rial) FROM Tmp_PayMent t) <> v_doc.SumTot THEN
        RAISE EXCEPTION 'جمع اقساط با مبلغ فروش برابر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    -- The table's rule names the shop's right; the twin's holder was let through above.
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_payment', true);
    DELETE FROM Sal.Tbl_PayMent WHERE Company = p_company AND RefRecNo = p_ref;
    INSERT INTO Sal.Tbl_PayMent (Company, RefRecNo, Date, SumDay, DocumentDate, Rial, Interest, PercentPay,
                                 SumPrice, Num)
    SELECT p_company, p_ref, t.Date, t.SumDay, t.DocumentDate, t.Rial, t.Interest, t.PercentPay, t.SumPrice, t.Num
      FROM Tmp_PayMent t ORDER BY t.Num;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_payment', false);
    DROP TABLE Tmp_PayMent;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SavePayMent(integer, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SavePayMent(integer, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SavePayMent IS
    'Stores the instalment schedule of a sale document (rights 3277, 3341): valid due dates from the sale date, amounts adding up to its total, interest from the current day count. Called by the instalments window.';
