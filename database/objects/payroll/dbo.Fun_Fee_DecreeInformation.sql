-- A decree's information items and their values in the person's file at a date: the information items
-- (decree items of agent type 2, input kind not 11) whose settings row in force for the employment type and
-- insurance is switched on, in the decree's display order (FormViewNO, highest first). The value is the
-- item's in the person's latest personnel-form record, among the items that lead to a decree, with a base
-- date (FeeBaseDate) not after the date; for an item coded by a coding list (input kind 7, list above
-- 100000) the value is the coding's cCode and the shown text its title, for one linked to a catalogue
-- table the stored key and the row's title. The insurance and employment-type items of the insurance and
-- employee forms take the decree's own codes (the coded items listing them, not a date or a cost centre of
-- a form chosen for both). An aggregate-score item shows the sum, as whole numbers, of
-- the item its formula names over every record dated on or before the date (empty when 0). Read as the
-- caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DecreeInformation(p_company integer, p_person varchar, p_date varchar,
                                                         p_employee integer, p_insurance integer)
RETURNS TABLE (BehoofCode integer, LatinBehoof varchar, FarsiBehoof varchar, FiatValue text, ShownValue text)
LANGUAGE sql STABLE SET search_path = dbo, Main, Rpt, pg_temp AS $$
    SELECT m.BehoofCode, coalesce(nullif(btrim(m.LatinBehoof), ''), 'P' || m.BehoofCode)::varchar,
           m.FarsiBehoof,
           CASE WHEN k.own IS NOT NULL THEN k.own::text WHEN d.AggregationScore = 1 THEN a.Total
                WHEN k.coded THEN c.cCode::text ELSE f.Data END,
           CASE WHEN k.own IS NOT NULL
                THEN coalesce(dbo.Fun_Fee_CatalogTitle(m.Company, m.LinkedCodingTable, k.own::text), k.own::text)
                WHEN d.AggregationScore = 1 THEN a.Total
                WHEN k.coded THEN c.cTitle::text
                WHEN k.catalogue THEN coalesce(dbo.Fun_Fee_CatalogTitle(m.Company, m.LinkedCodingTable, f.Data),
                                               f.Data)
                ELSE f.Data END
      FROM Tbl_Fee_BehoofMaster m
      JOIN LATERAL (SELECT x.ON_OFF, x.FormViewNO, x.AggregationScore, x.FormulList FROM Tbl_Fee_BehoofDetail x
                     WHERE x.Company = m.Company AND x.BehoofCode = m.BehoofCode AND x.EmployeeCode = p_employee
                       AND x.CodeInsurance = p_insurance AND x.FromDate <= p_date
                     ORDER BY x.FromDate DESC LIMIT 1) d ON d.ON_OFF = 1
      LEFT JOIN LATERAL (SELECT btrim(v.Data) AS Data
                           FROM Main.Tbl_FormsObjectData b
                           JOIN Main.Tbl_SystemManager s ON s.Company = b.Company AND s.FeeBaseDate = b.RefBehoof
                           JOIN Main.Tbl_FormsObjectData v ON v.Company = b.Company AND v.RecGroup = b.RecGroup
                                                          AND v.RefBehoof = m.BehoofCode
                           JOIN Main.Tbl_FormItems i ON i.Company = v.Company AND i.RefForm = v.RefForm
                                                    AND i.RefBehoof = v.RefBehoof AND i.fLeadToFiat = 1
                          WHERE b.Company = m.Company AND b.RefRecNo = p_person
                            AND btrim(b.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(b.Data) <= p_date
                          ORDER BY btrim(b.Data) DESC, b.RecGroup DESC LIMIT 1) f ON true
      CROSS JOIN LATERAL (
          SELECT m.INTypeIndex = 7 AND m.LinkedCodingTable > 100000 AS coded,
                 m.INTypeIndex = 7 AND m.LinkedCodingTable BETWEEN 1 AND 100000 AS catalogue,
                 CASE WHEN m.INTypeIndex = 7 AND m.LinkedCodingTable BETWEEN 1 AND 100000 AND EXISTS (
                          SELECT 1 FROM Main.Tbl_FormItems i JOIN Main.Tbl_SystemManager s ON s.Company = i.Company
                           WHERE i.Company = m.Company AND i.RefBehoof = m.BehoofCode AND i.fLeadToFiat = 1
                             AND coalesce(i.RefParent, 0) = 0 AND i.RefForm = s.FeeInsuranceForm)
                       -- of the insurance form's coded items, the one listing the insurances
                       AND EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogTables t WHERE t.RecNo = m.LinkedCodingTable
                                      AND lower(t.TableNameEN) IN ('dbo.tbl_fee_defineinsurance',
                                                                   'tbl_fee_defineinsurance'))
                      THEN p_insurance
                      WHEN EXISTS (
                          SELECT 1 FROM Main.Tbl_FormItems i JOIN Main.Tbl_SystemManager s ON s.Company = i.Company
                           WHERE i.Company = m.Company AND i.RefBehoof = m.BehoofCode AND i.fLeadToFiat = 1
                             AND coalesce(i.RefParent, 0) = 0 AND i.RefForm = s.FeeEmployeeForm)
                       -- of the employee form's items, the coded one listing the employment types: a form
                       -- that serves another setting too keeps its dates, insurances and cost centres
                       AND m.INTypeIndex = 7 AND (m.LinkedCodingTable > 100000 OR EXISTS (
                               SELECT 1 FROM Rpt.Tbl_CatalogTables t WHERE t.RecNo = m.LinkedCodingTable
                                  AND lower(t.TableNameEN) IN ('dbo.tbl_fee_defineemployeetype',
                                                               'tbl_fee_defineemployeetype')))
                      THEN p_employee END AS own) k
      -- The item an aggregate score sums is the one its formula names ("@P" and the code).
      LEFT JOIN LATERAL (
          SELECT nullif(sum(CASE WHEN btrim(v.Data) ~ '^-?[0-9]{1,15}$' THEN btrim(v.Data)::numeric END), 0)::text
                     AS Total
            FROM Main.Tbl_FormsObjectData v
            JOIN Main.Tbl_SystemManager s ON s.Company = v.Company
            JOIN Main.Tbl_FormsObjectData b ON b.Company = v.Company AND b.RecGroup = v.RecGroup
                                           AND b.RefBehoof = s.FeeBaseDate
           WHERE d.AggregationScore = 1 AND v.Company = m.Company AND v.RefRecNo = p_person
             AND v.RefBehoof::text = replace(regexp_replace(coalesce(d.FormulList, ''), '\s', '', 'g'), '@P', '')
             AND btrim(b.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(b.Data) <= p_date) a ON true
      LEFT JOIN Main.Tbl_Codings c ON k.coded AND c.Company = m.Company AND f.Data ~ '^[0-9]{1,9}$'
                                  AND c.ID = f.Data::integer
     WHERE m.Company = p_company AND m.BehoofTypeIndex = 0 AND m.AgentTypeIndex = 2
       AND coalesce(m.INTypeIndex, 0) <> 11
     ORDER BY d.FormViewNO DESC NULLS LAST, m.BehoofCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_DecreeInformation(integer, varchar, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_DecreeInformation(integer, varchar, varchar, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_DecreeInformation IS
    'A decree''s information items with the person''s file values at a date. Read by the decree window.';
