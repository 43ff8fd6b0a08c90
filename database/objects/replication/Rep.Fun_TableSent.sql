-- Whether the company sends a table's rows: an installed active publication holds it and some server
-- receives that publication. A row of such a table that is not held back has gone, or is going, to them.
CREATE OR REPLACE FUNCTION Rep.Fun_TableSent(p_company integer, p_schema text, p_table text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN EXISTS (
        SELECT 1 FROM Rep.Tbl_DefinePublisher p
          JOIN Rep.Tbl_TablePublisher t ON t.Company = p.Company AND t.RefPublisher = p.RecNo
          JOIN Main.Tbl_DicTable d ON d.RecNo = t.RefTable
         WHERE p.Company = p_company AND p.Install = 1 AND p.IsActive = 1
           AND lower(d.SchemaName) = lower(p_schema) AND lower(d.TableName) = lower(p_table)
           AND EXISTS (SELECT 1 FROM Rep.Tbl_ServerReceiver r
                        WHERE r.Company = p.Company AND r.PublisherCode = p.PublisherCode));
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_TableSent(integer, text, text) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_TableSent IS
    'Whether a company sends a table to another server. Called by Rep.Fun_ServerCheckAccess and Rep.Trg_ChangeAfterSend.';
