-- The amounts of sale documents are read by users' roles only through functions that show them to a user
-- with the amounts right (3341, Sal.Fun_ShowsSaleAmounts): the prices, amounts, factors, totals and advance
-- payments of the stored documents, of the row buffer each session edits and of the kept customer balances
-- that are made of them. A direct SELECT of such a column is refused for every user; every other column stays
-- readable as before. The catalogue below names the columns, so the functions that mask them and a later
-- patch that adds a column to one of these tables (Sal.SP_HideAmountColumns again) keep to one list.
CREATE TABLE IF NOT EXISTS Sal.Tbl_AmountColumns (
    TableName regclass NOT NULL,
    ColumnName name NOT NULL,
    PRIMARY KEY (TableName, ColumnName)
);
GRANT SELECT ON Sal.Tbl_AmountColumns TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_AmountColumns FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Sal.Tbl_AmountColumns IS
    'Columns of sale tables that hold amounts: users'' roles may not select them (Sal.SP_HideAmountColumns), the sale read functions show them only with right 3341. Shared by all companies: a catalogue of the schema, without a company column.';

-- Names p_columns of p_table amounts and gives users' roles SELECT on each other column of the table, so a
-- column added later is granted by calling this again (with no new names).
CREATE OR REPLACE FUNCTION Sal.SP_HideAmountColumns(p_table regclass, p_columns text[] DEFAULT '{}')
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_shown text;
BEGIN
    INSERT INTO Sal.Tbl_AmountColumns (TableName, ColumnName)
    SELECT p_table, a.attname FROM pg_attribute a
     WHERE a.attrelid = p_table AND a.attnum > 0 AND NOT a.attisdropped
       AND lower(a.attname) = ANY (SELECT lower(c) FROM unnest(p_columns) c)
    ON CONFLICT DO NOTHING;
    IF (SELECT count(*) FROM unnest(p_columns)) <> (SELECT count(*) FROM Sal.Tbl_AmountColumns x
                                                       WHERE x.TableName = p_table
                                                         AND lower(x.ColumnName) = ANY (SELECT lower(c) FROM unnest(p_columns) c)) THEN
        RAISE EXCEPTION 'Sal.SP_HideAmountColumns: % has no column among %', p_table, p_columns;
    END IF;
    EXECUTE format('REVOKE SELECT ON %s FROM tarvanel_user, PUBLIC', p_table);
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_shown
      FROM pg_attribute a
     WHERE a.attrelid = p_table AND a.attnum > 0 AND NOT a.attisdropped
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_AmountColumns x WHERE x.TableName = p_table AND x.ColumnName = a.attname);
    -- The table's grant taken back takes its columns' grants with it.
    EXECUTE format('GRANT SELECT (%s) ON %s TO tarvanel_user', v_shown, p_table);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_HideAmountColumns(regclass, text[]) FROM PUBLIC;

SELECT Sal.SP_HideAmountColumns('sal.tbl_headdocument',
                                '{PreAmount, PreCent, PreAmountTot, SumAmount, SumAdd, SumDeduct, SumTot}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_detaildocument', '{Rate, CurRate, MasterAmount}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_detailbelong', '{SumAmount, Amount, AmountBelong, CurAmountBelong}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_detailqtybelong', '{RateGift}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_tempexportation',
                                '{Rate, Amount, CurRate, CurAmount, DAmount, DAmountBelong, APBelong, DPBelong, MasterAmount}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_customerbalance', '{Amount, RialAmount}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_customerbalancedocument', '{Amount, RialAmount}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_creditanswer', '{SumTot}');

-- Quantities keep the six decimals of the two-unit figures (a second unit's 10 of a carton of 12 is
-- 0.833333 of it), on the rows, the buffer and the gifts. The rows' view reads them: it is made again by
-- its file after the patches.
DROP VIEW IF EXISTS Sal.View_AllDocument;
ALTER TABLE Sal.Tbl_DetailDocument
    ALTER COLUMN Qty TYPE numeric(19,6), ALTER COLUMN PriQty TYPE numeric(19,6),
    ALTER COLUMN ForQty TYPE numeric(19,6), ALTER COLUMN ToleranceQty TYPE numeric(19,6),
    ALTER COLUMN PriTlcQty TYPE numeric(19,6), ALTER COLUMN ForTlcQty TYPE numeric(19,6);
ALTER TABLE Sal.Tbl_TempExportation
    ALTER COLUMN Qty TYPE numeric(19,6), ALTER COLUMN PriQty TYPE numeric(19,6),
    ALTER COLUMN ForQty TYPE numeric(19,6), ALTER COLUMN ToleranceQty TYPE numeric(19,6),
    ALTER COLUMN PriTlcQty TYPE numeric(19,6), ALTER COLUMN ForTlcQty TYPE numeric(19,6);
ALTER TABLE Sal.Tbl_DetailQtyBelong
    ALTER COLUMN Qty TYPE numeric(19,6), ALTER COLUMN PriQty TYPE numeric(19,6),
    ALTER COLUMN ForQty TYPE numeric(19,6);
