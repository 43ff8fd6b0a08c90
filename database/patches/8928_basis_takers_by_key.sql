-- The rows taken from a basis row, by the basis row's key first: what is open on a basis row
-- (Sal.Fun_BasisOpen, once a row of a statement that writes rows on bases) sums them, and by company and key
-- a company the statistics have not seen planned that as a read of the company's rows for each basis row.
-- Partial: only rows built on a basis.
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Taken ON Sal.Tbl_DetailDocument (RecNoAdvert, IndexAdvert, Company)
    WHERE RecNoAdvert IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Taken ON Tbl_Clr_DetailDocument (RecNoAdvert, IndexAdvert, Company)
    WHERE RecNoAdvert IS NOT NULL;
