-- Today's stock of each serial per warehouse, the serial as text (its fixed part and its counter when above
-- 0). Read with the caller's rights, so each company sees its own.
DROP VIEW IF EXISTS Clr.View_InventorySerialObject;
CREATE VIEW Clr.View_InventorySerialObject WITH (security_invoker = true) AS
SELECT s.Company, s.RNCellar, s.RNObject, s.SerialFix, s.SerialCounter,
       (s.SerialFix || CASE WHEN s.SerialCounter > 0 THEN s.SerialCounter::text ELSE '' END)::varchar(200)
           AS SerialObject,
       s.Qty AS PriValue
  FROM Clr.Tbl_SerialStock s
 WHERE s.RNCellar <> 0 AND s.Qty <> 0;
GRANT SELECT ON Clr.View_InventorySerialObject TO tarvanel_user;

COMMENT ON VIEW Clr.View_InventorySerialObject IS
    'Serial stock per warehouse with the serial as text. Read by the serial count window.';
