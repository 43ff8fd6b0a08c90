-- The shop document a settlement step works on, under its row lock, for the session's user: a registered
-- (or settled) document of the company, sold at one of the user's boxes, sent to sales or not (the till
-- settles what it sold whenever the sale document was made). The caller has asked its right.
CREATE OR REPLACE FUNCTION Sal.SP_Store_TakeSettledDocument(p_company integer, p_user integer, p_id integer)
RETURNS Sal.Tbl_Store_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    d Sal.Tbl_Store_HeadDocument%ROWTYPE;
BEGIN
    SELECT * INTO d FROM Sal.Tbl_Store_HeadDocument h WHERE h.Company = p_company AND h.Id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سند فروشگاهی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_user <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Fun_Store_UserCashBoxes(p_company) b WHERE b.Id = d.Id_StoreCashBox) THEN
        RAISE EXCEPTION '%', 'صندوق فروشگاهی سند از صندوق های شما نیست.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF d.IndexStatus < 1 THEN
        RAISE EXCEPTION '%', 'سند معلق قابل تسویه نیست.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN d;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_TakeSettledDocument(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_Store_TakeSettledDocument IS
    'Locks the shop document a settlement step works on and checks it is the cashier''s. Called by the settlement functions.';
