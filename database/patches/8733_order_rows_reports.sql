-- The daily report product rows standing on a production order row, by the order row's key: what is open of
-- an order (Clr.Fun_BaseTakes) counts what its reports' documents received and issued. Partial: most
-- product rows stand on no order.
CREATE INDEX IF NOT EXISTS Tbl_Por_ProductionObject_Order ON Tbl_Por_ProductionObject (RecNoAdvert, Company)
    WHERE RecNoAdvert > 0;
