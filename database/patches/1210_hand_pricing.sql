-- Pricing receipts by hand: the columns of a price row the pricing window keeps (discounts, freight, other
-- costs, tax, duty, currency), the document-wide freight and discount spread over a document's actual
-- prices, and who writes them. Users' roles read these tables; the price save, the spread and the
-- quantity confirmation of database/objects/warehouse write them, as owner, after checking the user's right.
ALTER TABLE Tbl_Clr_DetailPrice
    ADD COLUMN IF NOT EXISTS RialDiscountGeneric numeric(19,4),
    ADD COLUMN IF NOT EXISTS StatutoryDeductions numeric(19,4),
    ADD COLUMN IF NOT EXISTS RialDiscount numeric(19,4),
    ADD COLUMN IF NOT EXISTS CentDiscount numeric(19,4),
    ADD COLUMN IF NOT EXISTS RialCentDiscount numeric(19,4),
    ADD COLUMN IF NOT EXISTS Other numeric(19,4),
    ADD COLUMN IF NOT EXISTS CostCarryGeneric numeric(19,4),
    ADD COLUMN IF NOT EXISTS CostCarry numeric(19,4),
    ADD COLUMN IF NOT EXISTS RNConsignor integer,
    ADD COLUMN IF NOT EXISTS Prepayment numeric(19,4),
    ADD COLUMN IF NOT EXISTS Tax numeric(19,4),
    ADD COLUMN IF NOT EXISTS RialTax numeric(19,4),
    ADD COLUMN IF NOT EXISTS Toll numeric(19,4),
    ADD COLUMN IF NOT EXISTS RialToll numeric(19,4),
    ADD COLUMN IF NOT EXISTS RefValuta integer,
    ADD COLUMN IF NOT EXISTS Valuta_Rate numeric(19,4),
    ADD COLUMN IF NOT EXISTS OtherValuta numeric(19,4),
    ADD COLUMN IF NOT EXISTS SumTotValuta numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotValuta numeric(19,4);
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Clr_DetailPrice FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Tbl_Clr_DetailPrice IS
    'Price rows of warehouse document rows: estimated (1), actual (2) and corrective (3); each row''s Tot is the part it adds to its document row''s value. Read-only to users'' roles: written only by Clr.SP_SavePrice, Clr.SP_DeletePrice and Clr.SP_Apportion, as owner.';

-- One document-wide freight bill or discount per document, and the basis it was spread by (1 quantity,
-- 2 amount, 3 equal).
CREATE TABLE IF NOT EXISTS Tbl_Clr_CostCarry (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Tot numeric(19,4) NOT NULL,
    IndexCost smallint NOT NULL CHECK (IndexCost BETWEEN 1 AND 3),
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadDocument (Company, RecNo) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS Tbl_Clr_CostDiscount (LIKE Tbl_Clr_CostCarry INCLUDING ALL);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_costdiscount_head') THEN
        ALTER TABLE Tbl_Clr_CostDiscount ADD CONSTRAINT Tbl_Clr_CostDiscount_Head
            FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadDocument (Company, RecNo) ON DELETE CASCADE;
    END IF;
END $$;
GRANT SELECT ON Tbl_Clr_CostCarry, Tbl_Clr_CostDiscount TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Clr_CostCarry, Tbl_Clr_CostDiscount FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_CostCarry', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_CostDiscount', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE Tbl_Clr_CostCarry IS
    'The freight bill of a whole warehouse document, spread over its actual prices. Read-only to users'' roles: written only by Clr.SP_Apportion, as owner.';
COMMENT ON TABLE Tbl_Clr_CostDiscount IS
    'The discount of a whole warehouse document, spread over its actual prices. Read-only to users'' roles: written only by Clr.SP_Apportion, as owner.';
