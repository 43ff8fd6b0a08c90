-- Whether a sale document has its accounting voucher (AdvertNo set): then it, its rows and its factor rows
-- change for no writer but the posting's take-back ('Sal.TakeBackPosting').
CREATE OR REPLACE FUNCTION Sal.Fun_DocumentPosted(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                    WHERE h.Company = p_company AND h.RecNo = p_recno AND coalesce(h.AdvertNo, 0) <> 0)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_DocumentPosted(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_DocumentPosted IS
    'Whether a sale document is posted (has its accounting voucher number). Called by the sale row and factor state triggers.';
