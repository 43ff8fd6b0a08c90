-- Why a shop document may no longer change (its rows and factors neither), or null: settled (status 2 or
-- more), sent to sales (AdvertNo set), or spent as the credit of a settlement line (a return invoice).
CREATE OR REPLACE FUNCTION Sal.Fun_StoreDocumentHeld(p_company integer, p_id integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h record;
BEGIN
    SELECT d.IndexStatus, d.AdvertNo INTO h FROM Sal.Tbl_Store_HeadDocument d
     WHERE d.Company = p_company AND d.Id = p_id;
    IF NOT FOUND THEN
        RETURN NULL;
    ELSIF h.AdvertNo IS NOT NULL THEN
        RETURN 'سند به سیستم فروش ارسال شده و قابل تغییر نیست.';
    ELSIF h.IndexStatus >= 2 THEN
        RETURN 'سند تسویه شده و قابل تغییر نیست.';
    ELSIF EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = p_company AND l.Id_StoreHead = p_id) THEN
        RETURN 'از این فاکتور برگشتی در تسویه حساب استفاده شده و قابل تغییر نیست.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreDocumentHeld(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StoreDocumentHeld IS
    'Why a shop document is held against every change, or null. Called by the shop document triggers, its save and delete.';
