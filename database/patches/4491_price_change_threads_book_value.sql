-- The threads a renewal or revaluation started (kinds 6, 7 and 9) were written without a book value, so the
-- monthly run never depreciated them: they take the change amount as the book value they opened with.
-- Only threads no month has run on yet are touched.
UPDATE Tbl_Ass_CalcThread t
   SET PricePaper = t.Total, OpenPricePaper = t.Total
 WHERE t.IndexImport IN (6, 7, 9) AND t.PricePaper = 0 AND t.DepStock = 0 AND t.Total > 0
   AND NOT EXISTS (SELECT 1 FROM Tbl_Ass_CalcAsset c WHERE c.Company = t.Company AND c.RNThread = t.RecNo
                      AND c.IndexKind = 11);
