-- The official tax list's lines a company values the taxable pay by (continuous cash pay, non-cash
-- benefits, overtime, bonuses, deductible premiums ...), one token list a line as the item formulas keep
-- theirs. The payslip calculation reads them; the tax window writes them when it comes.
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
