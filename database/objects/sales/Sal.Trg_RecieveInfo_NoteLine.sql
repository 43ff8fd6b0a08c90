-- A receipt row that takes a line of a customer note (DebtorCreditorId), for every writer: it is a row of
-- kind 7, the line is a decreasing factor's of a note of the receipt's customer, and the row counts no more
-- than the line's amount. The line is locked FOR SHARE, so a change of it at the same moment waits and then
-- finds it taken (Sal.Trg_CustomerNote_Rules).
CREATE OR REPLACE FUNCTION Sal.Trg_RecieveInfo_NoteLine()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_line record;
BEGIN
    IF NEW.IndexKind IS DISTINCT FROM 7 THEN
        RAISE EXCEPTION 'ردیف اعلامیه تنها در ردیف نوع اعلامیه بدهکار بستانکار ثبت می شود.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT i.Amount, b.IndexBelongType, n.RefCustomer INTO v_line
      FROM Sal.Tbl_CustomerDebtorCreditorInfo i
      JOIN Sal.Tbl_CustomerDebtorCreditor n ON n.Company = i.Company AND n.Id = i.RefId
      JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineBelong b WHERE b.RecNo = i.RefBelong OFFSET 0) b
          ON b.Company = i.Company
     WHERE i.Company = NEW.Company AND i.Id = NEW.DebtorCreditorId FOR SHARE OF i;
    IF NOT FOUND OR v_line.IndexBelongType IS DISTINCT FROM 2
       OR v_line.RefCustomer IS DISTINCT FROM (SELECT h.RefCustomer FROM Sal.Tbl_HeadRecieveInfo h
                                                WHERE h.Company = NEW.Company AND h.RecNo = NEW.RefRecNo) THEN
        RAISE EXCEPTION 'ردیف اعلامیه کاهنده ای از این مشتری نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(NEW.Num, 0) * coalesce(NEW.Rate, 1) > v_line.Amount THEN
        RAISE EXCEPTION 'مبلغ ردیف از مبلغ اعلامیه بیشتر است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_RecieveInfo_NoteLine() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_RecieveInfo_NoteLine
    BEFORE INSERT OR UPDATE ON Sal.Tbl_RecieveInfo
    FOR EACH ROW WHEN (NEW.DebtorCreditorId IS NOT NULL) EXECUTE FUNCTION Sal.Trg_RecieveInfo_NoteLine();

COMMENT ON FUNCTION Sal.Trg_RecieveInfo_NoteLine IS
    'Trigger function of Trg_RecieveInfo_NoteLine.';
COMMENT ON TRIGGER Trg_RecieveInfo_NoteLine ON Sal.Tbl_RecieveInfo IS
    'A receipt row takes only a decreasing line of a note of its receipt''s customer, of kind 7, for no more than the line''s amount.';
