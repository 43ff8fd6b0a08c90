-- The rows of a catalogue table a coded item linked to it chooses from, each by its stored key and title:
-- only the tables a decree's information item may name, each read by its own statement (no table name from
-- the data reaches SQL). None for any other table. Read as the caller: row security keeps it to the
-- session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_CatalogChoices(p_company integer, p_table integer)
RETURNS TABLE (Key text, Title text)
LANGUAGE sql STABLE SET search_path = dbo, Main, Rpt, pg_temp AS $$
    WITH t AS (SELECT lower(regexp_replace(replace(replace(t.TableNameEN, '[', ''), ']', ''), '^dbo\.', '')) AS Name
                 FROM Rpt.Tbl_CatalogTables t WHERE t.RecNo = p_table)
    SELECT x.CodeInsurance::text, x.NameInsurance::text FROM t, Tbl_Fee_DefineInsurance x
     WHERE t.Name = 'tbl_fee_defineinsurance' AND x.Company = p_company
    UNION ALL
    SELECT x.EmployeeCode::text, x.EmployeeName::text FROM t, Tbl_Fee_DefineEmployeeType x
     WHERE t.Name = 'tbl_fee_defineemployeetype' AND x.Company = p_company
    UNION ALL
    SELECT x.RecNo::text, x.NameCostCenter::text FROM t, Tbl_Acc_DefineCostCenter x
     WHERE t.Name = 'tbl_acc_definecostcenter' AND x.Company = p_company
    UNION ALL
    SELECT x.Parent::text, x.Name::text FROM t, Tbl_Fee_Organization x
     WHERE t.Name = 'tbl_fee_organization' AND x.Company = p_company
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_CatalogChoices(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_CatalogChoices(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_CatalogChoices IS
    'The keys and titles of a catalogue table''s rows (insurances, employment types, cost centres, chart nodes). Read by the personnel records page and dbo.Fun_Fee_CatalogTitle.';
