-- Serial stock worked out from the stored serials and their document rows, as Clr.Tbl_SerialStock keeps it:
-- per item, serial and warehouse, and the total of all warehouses under RNCellar 0; a piece weighs 1, a batch
-- barcode its row's quantity.
CREATE OR REPLACE FUNCTION Clr.Fun_RecomputeSerialStock(p_company integer)
RETURNS TABLE (RNObject integer, SerialFix varchar, SerialCounter bigint, RNCellar integer, Qty numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT s.RNObject, s.SerialFix, s.SerialCounter, c.RNCellar,
           sum(Clr.Fun_KindDirection(d.DIndexDocument) * CASE WHEN b.Kind = 2 THEN d.PriValue ELSE 1 END)
      FROM Tbl_Clr_SerialObject s
      JOIN Tbl_Clr_DetailDocument d ON d.Company = s.Company AND d.DRecNo = s.RefDRecNoClr
      JOIN Tbl_Clr_DefineSerialBarcode b ON b.RowId = s.RNSerialBarcode
     CROSS JOIN LATERAL (VALUES (d.DRNCellar), (0)) AS c(RNCellar)
     WHERE s.Company = p_company AND s.TagSystem = 1 AND d.DRNCellar IS NOT NULL
       AND Clr.Fun_KindDirection(d.DIndexDocument) <> 0
     GROUP BY s.RNObject, s.SerialFix, s.SerialCounter, c.RNCellar
$$;
REVOKE ALL ON FUNCTION Clr.Fun_RecomputeSerialStock(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_RecomputeSerialStock IS
    'Serial stock of a company recomputed from the stored serials and their rows. Called by the tests that compare it with Clr.Tbl_SerialStock.';
