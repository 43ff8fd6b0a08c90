-- Whether a sale document has its accounting voucher (AdvertNo set): then it, its rows and its factor rows
-- change for no writer but the posting's take-back ('Sal.TakeBackPosting'). The header is share-locked, so
-- a posting in flight waits for the row writers of its document and they for it: never both at once. A
-- function that writes rows and then its header locks the header first (FOR UPDATE), or two such writers
-- of one document would each wait for the other's share lock.
CREATE OR REPLACE FUNCTION Sal.Fun_DocumentPosted(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
DECLARE
    v_advert integer;
BEGIN
    SELECT h.AdvertNo INTO v_advert FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = p_company AND h.RecNo = p_recno FOR SHARE;
    RETURN coalesce(v_advert, 0) <> 0;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DocumentPosted(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_DocumentPosted IS
    'Whether a sale document is posted (has its accounting voucher number), share-locking its header. Called by the sale row and factor state triggers.';
