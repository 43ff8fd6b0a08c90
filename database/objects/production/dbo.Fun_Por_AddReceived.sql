-- Adds a received quantity of the product p_object to a production order row under its lock; refused past
-- the confirmed quantity or for a row not confirmed. A take-back (negative) always goes through; a row that
-- names no order row of the company keeps nothing (the warehouse's own check of its base decides on it),
-- nor does a material issued for the order (another item than its product).
DROP FUNCTION IF EXISTS dbo.Fun_Por_AddReceived(integer, integer, numeric);
CREATE OR REPLACE FUNCTION dbo.Fun_Por_AddReceived(p_company integer, p_row integer, p_object integer,
                                                   p_delta numeric)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_delta = 0 THEN
        RETURN;
    END IF;
    UPDATE Tbl_Por_DetailRequest d SET ReceivedValue = d.ReceivedValue + p_delta
     WHERE d.Company = p_company AND d.DRecNo = p_row AND d.RNObject = p_object AND d.KindOfService = 1
       AND (p_delta < 0 OR (d.Status = 3 AND d.ReceivedValue + p_delta <= d.ConfirmedValue));
    IF NOT FOUND AND p_delta > 0 AND EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d
                                              WHERE d.Company = p_company AND d.DRecNo = p_row
                                                AND d.RNObject = p_object AND d.KindOfService = 1) THEN
        RAISE EXCEPTION 'مقدار رسید بیش از مانده دستور ساخت است' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_AddReceived(integer, integer, integer, numeric) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Por_AddReceived IS
    'Keeps a production order row''s received quantity. Called by dbo.Fun_Por_OrderReceived.';
