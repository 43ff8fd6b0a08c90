-- Shop price declarations: the shop keeps its declarations in the sale price declarations' tables, under the
-- same numbering, statuses, rights and state rules, but reads a row's two quantity columns as its discount
-- percentage (LowQty) and tax percentage (HighQty). IsStore tells the two kinds apart: a declaration is one or
-- the other for good, its rows are of its kind (the key to their header carries it), the sale price choice
-- reads only sale declarations and the shop's price only shop declarations (Sal.Fun_Store_SalePrice).
ALTER TABLE Sal.Tbl_HeadSalePrice ADD COLUMN IF NOT EXISTS IsStore boolean NOT NULL DEFAULT false;
ALTER TABLE Sal.Tbl_DetailSalePrice ADD COLUMN IF NOT EXISTS IsStore boolean NOT NULL DEFAULT false;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadSalePrice_Kind ON Sal.Tbl_HeadSalePrice (Company, RecNo, IsStore);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_tbl_detailsaleprice_kind') THEN
        ALTER TABLE Sal.Tbl_DetailSalePrice ADD CONSTRAINT FK_Tbl_DetailSalePrice_Kind
            FOREIGN KEY (Company, RefRecNo, IsStore) REFERENCES Sal.Tbl_HeadSalePrice (Company, RecNo, IsStore)
            ON DELETE CASCADE;
    END IF;
END $$;

-- A sale row's quantities are a range; a shop row's are two percentages, either of them none (0).
ALTER TABLE Sal.Tbl_DetailSalePrice DROP CONSTRAINT IF EXISTS Tbl_DetailSalePrice_Values;
ALTER TABLE Sal.Tbl_DetailSalePrice ADD CONSTRAINT Tbl_DetailSalePrice_Values CHECK (
    KindOfService IN (1, 2) AND IndexTypePrice IN (1, 2) AND DIndexStatus IN (0, 1, 2, 3)
    AND CASE WHEN IsStore THEN LowQty BETWEEN 0 AND 100 AND HighQty BETWEEN 0 AND 100
             ELSE LowQty > 0 AND HighQty >= LowQty END
    AND Rate >= 0 AND PricePercent >= 0 AND (Rate > 0 OR PricePercent > 0)
    AND coalesce(RefGroup, 1) > 0 AND coalesce(RefCustomer, 1) > 0);

-- The shop price of an item is looked up by kind, item and unit among shop declarations.
CREATE INDEX IF NOT EXISTS Tbl_DetailSalePrice_Store
    ON Sal.Tbl_DetailSalePrice (Company, RefObject, KindOfService, RefScruple) WHERE IsStore AND DIndexStatus = 2;

-- A shop document row names the declaration row its price came from, as a sale row does: that row stays
-- while it does. Rows written before are not read again (NOT VALID); every later write and delete is held.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_tbl_store_detaildocument_saleprice') THEN
        ALTER TABLE Sal.Tbl_Store_DetailDocument ADD CONSTRAINT FK_Tbl_Store_DetailDocument_SalePrice
            FOREIGN KEY (Company, DRecNo_SalePrice) REFERENCES Sal.Tbl_DetailSalePrice (Company, DRecNo) NOT VALID;
    END IF;
END $$;
CREATE INDEX IF NOT EXISTS Tbl_Store_DetailDocument_SalePrice
    ON Sal.Tbl_Store_DetailDocument (Company, DRecNo_SalePrice) WHERE DRecNo_SalePrice IS NOT NULL;

-- The old save and import are replaced by ones that also take the kind (their files drop them first).

COMMENT ON COLUMN Sal.Tbl_HeadSalePrice.IsStore IS
    'A shop declaration: its rows'' LowQty and HighQty are the discount and tax percentages. Fixed for the declaration''s life.';
COMMENT ON COLUMN Sal.Tbl_DetailSalePrice.IsStore IS
    'Its declaration''s kind (held by FK_Tbl_DetailSalePrice_Kind).';
