-- Brings a table's key counter up to the largest key present, for keys written without the counter.
CREATE OR REPLACE FUNCTION dbo.ManageDuplicatePK(p_company integer, p_schema text, p_table text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO Main.Tbl_GeneratePK AS g (Company, SchemaName, TableName, MaxPK)
    VALUES (p_company, lower(btrim(p_schema, '[] ')), lower(btrim(p_table, '[] ')),
            Main.Fun_MaxPK(p_company, p_schema, p_table))
    ON CONFLICT (Company, SchemaName, TableName)
    DO UPDATE SET MaxPK = greatest(g.MaxPK, EXCLUDED.MaxPK);
END $$;
