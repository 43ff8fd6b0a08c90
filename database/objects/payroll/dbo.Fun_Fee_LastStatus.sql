-- What a person's file gives a decree at a date ("آخرين حکم بر اساس پرونده"): the employment type of the
-- employee form's item (FeeEmployeeForm), the insurance of the insurance form's item that lists the
-- insurances and its branch (the form's decree item with a parent, other than the contract row FeePromise),
-- each from the record in force at the date (dbo.Fun_Fee_FormValueAt); null where the file gives none, or
-- gives a code the company does not have. Read as the caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LastStatus(p_company integer, p_person varchar, p_date varchar)
RETURNS TABLE (EmployeeCode integer, CodeInsurance integer, CodeArmInsurance integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, Rpt, pg_temp AS $$
    WITH s AS (SELECT s.FeeEmployeeForm, s.FeeInsuranceForm, s.FeePromise FROM Main.Tbl_SystemManager s
                WHERE s.Company = p_company),
    items AS (
        SELECT (SELECT min(i.RefBehoof) FROM Main.Tbl_FormItems i
                 WHERE i.Company = p_company AND i.RefForm = s.FeeEmployeeForm AND i.fLeadToFiat = 1
                   AND coalesce(i.RefParent, 0) = 0) AS employee,
               (SELECT min(i.RefBehoof) FROM Main.Tbl_FormItems i
                  JOIN Tbl_Fee_BehoofMaster m ON m.Company = i.Company AND m.BehoofCode = i.RefBehoof
                 WHERE i.Company = p_company AND i.RefForm = s.FeeInsuranceForm AND i.fLeadToFiat = 1
                   AND coalesce(i.RefParent, 0) = 0 AND m.INTypeIndex = 7
                   AND m.LinkedCodingTable BETWEEN 1 AND 100000
                   AND EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogTables t WHERE t.RecNo = m.LinkedCodingTable
                                  AND lower(t.TableNameEN) IN ('dbo.tbl_fee_defineinsurance',
                                                               'tbl_fee_defineinsurance'))) AS insurance,
               (SELECT min(i.RefBehoof) FROM Main.Tbl_FormItems i
                 WHERE i.Company = p_company AND i.RefForm = s.FeeInsuranceForm AND i.fLeadToFiat = 1
                   AND coalesce(i.RefParent, 0) <> 0 AND i.RefBehoof <> coalesce(s.FeePromise, 0)) AS branch,
               s.FeeEmployeeForm, s.FeeInsuranceForm
          FROM s),
    v AS (SELECT btrim(dbo.Fun_Fee_FormValueAt(p_company, p_person, items.FeeEmployeeForm, items.employee,
                                                p_date)) AS employee,
                 btrim(dbo.Fun_Fee_FormValueAt(p_company, p_person, items.FeeInsuranceForm, items.insurance,
                                                p_date)) AS insurance,
                 btrim(dbo.Fun_Fee_FormValueAt(p_company, p_person, items.FeeInsuranceForm, items.branch,
                                                p_date)) AS branch
            FROM items)
    SELECT (SELECT e.EmployeeCode FROM Tbl_Fee_DefineEmployeeType e WHERE e.Company = p_company
               AND v.employee ~ '^[0-9]{1,9}$' AND e.EmployeeCode = v.employee::integer),
           (SELECT n.CodeInsurance FROM Tbl_Fee_DefineInsurance n WHERE n.Company = p_company
               AND v.insurance ~ '^[0-9]{1,9}$' AND n.CodeInsurance = v.insurance::integer),
           (SELECT a.CodeArm FROM Tbl_Fee_DefineArmInsurance a WHERE a.Company = p_company
               AND v.branch ~ '^[0-9]{1,9}$' AND a.CodeArm = v.branch::integer)
      FROM v
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_LastStatus(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_LastStatus(integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_LastStatus IS
    'The employment type, insurance and insurance branch a person''s file gives at a date. Read by the decree window.';
