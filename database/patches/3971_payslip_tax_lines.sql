-- The official tax list's lines a company values the taxable pay by (continuous cash pay, non-cash
-- benefits, overtime, bonuses, deductible premiums ...), one token list a line as the item formulas keep
-- theirs, and the tax tables' exemptions. The payslip calculation reads them; the tax window writes them.
CREATE TABLE IF NOT EXISTS Tbl_Fee_FormulaTax (
    Company integer NOT NULL,
    IndexTax smallint NOT NULL CHECK (IndexTax BETWEEN 1 AND 30),
    FormulList text,
    FormulDesList text,
    FormulMerge text,
    PRIMARY KEY (Company, IndexTax)
);
GRANT SELECT ON Tbl_Fee_FormulaTax TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_FormulaTax FROM tarvanel_user, PUBLIC;
-- Under the tax tables' catalogue right, as the window that keeps them.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_FormulaTax', 617, 617, 617, 'Company');

-- The exemptions of a tax table by the person's tax type (the decree's value of the item linked to the
-- company's tax coding table), dated: the row with the latest FromDate on or before the pay date holds. An
-- exemption of isTableTax 1 reduces the income before the brackets, else the tax after them.
CREATE TABLE IF NOT EXISTS tbl_fee_taxAbility (
    Company integer NOT NULL,
    CodeTax integer NOT NULL,
    FromDate varchar(10) NOT NULL CHECK (FromDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    TaxTypeCoding varchar(50) NOT NULL,
    Exemption numeric(9,4) NOT NULL DEFAULT 0 CHECK (Exemption BETWEEN 0 AND 100),
    isTableTax smallint NOT NULL DEFAULT 0 CHECK (isTableTax IN (0, 1)),
    PRIMARY KEY (Company, CodeTax, TaxTypeCoding, FromDate),
    FOREIGN KEY (Company, CodeTax) REFERENCES Tbl_Fee_HeaderTax (Company, CodeTax) ON DELETE CASCADE
);
GRANT SELECT ON tbl_fee_taxAbility TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON tbl_fee_taxAbility FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'tbl_fee_taxability', 617, 617, 617, 'Company');
