-- A production department's allocation over its activities as computed from the company's rows. The
-- cost of each type (p_types, with p_moeins the account named for it in kinds 3 and 4), by kind:
-- 1 what the department received in the period's standard service-department allocations, each share
-- column read with the type it was saved for; 2 its booked cost on the general activity p_project;
-- 3 its booked cost on the type's account on the other activities; 4 as 3 from opening vouchers only.
-- A type with a cost above 0 takes the next share column (1 to 6). The receivers are the activities other
-- than the general one with receipts of semi-finished items (codes beginning "5") at the department in
-- the year to the period's end (kind 4: opening receipts), by their value, when the ledger driver counts
-- semi-finished items (TypePortion 1); other drivers have no receivers. One row per activity and column;
-- Share is NULL when the values total 0.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ProjectShares(p_company integer, p_period integer, p_station integer,
                                                     p_portion integer, p_project integer, p_typeaccount smallint,
                                                     p_kind smallint, p_types integer[], p_moeins integer[])
RETURNS TABLE (RNProject integer, CodeProject varchar, NameProject varchar, Value numeric, Col integer,
               RNTypeMoein integer, TypeName varchar, RNMoein integer, SumCost numeric, Share numeric)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH period AS (
        SELECT p.FiscalYear, p.EndDate FROM dbo.Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_period),
    chosen AS (
        SELECT x.Type, x.Moein FROM unnest(p_types, p_moeins) AS x(Type, Moein) WHERE x.Type IS NOT NULL),
    received AS (
        SELECT t.RNTypeMoein AS Type,
               sum(CASE t.Drecno WHEN 1 THEN d.Filde1 WHEN 2 THEN d.Filde2 WHEN 3 THEN d.Filde3 WHEN 4 THEN d.Filde4
                                 WHEN 5 THEN d.Filde5 WHEN 6 THEN d.Filde6 END) AS Cost
          FROM dbo.Tbl_Cos_HeadSharingCenter h
          JOIN dbo.Tbl_Cos_DetailSharingCenter d ON d.Company = h.Company AND d.RefRecno = h.RecNo
          JOIN dbo.Tbl_Cos_TypeMoeinSumCost t ON t.Company = h.Company AND t.RefRecno = h.RecNo AND t.Drecno > 0
         WHERE p_kind = 1 AND h.Company = p_company AND h.RNPeriod = p_period AND h.TypeSharing = 0
           AND d.RNCostCenter = p_station
         GROUP BY t.RNTypeMoein),
    booked AS (
        SELECT b.RNMoeinType, b.RNMoein, sum(b.Cost) AS Cost
          FROM dbo.Fun_Cos_BookedCosts(p_company, p_period, p_station, p_typeaccount, p_project,
                                       (p_kind - 1)::smallint) b
         WHERE p_kind BETWEEN 2 AND 4
         GROUP BY b.RNMoeinType, b.RNMoein),
    costs AS (
        SELECT c.Type, c.Moein,
               round(CASE p_kind WHEN 1 THEN (SELECT r.Cost FROM received r WHERE r.Type = c.Type)
                                 WHEN 2 THEN (SELECT sum(b.Cost) FROM booked b WHERE b.RNMoeinType = c.Type)
                                 ELSE (SELECT sum(b.Cost) FROM booked b WHERE b.RNMoein = c.Moein) END, 0) AS Cost
          FROM chosen c
         WHERE p_kind IN (1, 2) OR c.Moein IS NOT NULL),
    types AS (
        SELECT row_number() OVER (ORDER BY y.RecNo)::integer AS Col, y.RecNo, y.TypeName, c.Moein, c.Cost
          FROM costs c JOIN dbo.Tbl_Acc_DefineTypeMoein y ON y.Company = p_company AND y.RecNo = c.Type
         WHERE c.Cost > 0),
    receivers AS (
        SELECT row_number() OVER (ORDER BY j.CodeProject, j.RecNo)::integer AS Line, j.RecNo, j.CodeProject,
               j.NameProject, v.Value
          FROM (SELECT d.RNDProject, sum(coalesce(d.Value, 0)) AS Value
                  FROM dbo.Tbl_Clr_DetailDocument d
                  JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
                 CROSS JOIN period
                 WHERE d.Company = p_company AND d.RNDCostCenter = p_station AND d.RNDProject <> p_project
                   AND o.CodeObject LIKE '5%' AND d.DDocumentDate BETWEEN period.FiscalYear AND period.EndDate
                   AND CASE WHEN p_kind = 4 THEN d.DIndexDocument = 1001 AND d.DIndexState > 2
                            ELSE d.DIndexDocument IN (1004, 1010) AND d.DIndexState < 5 END
                   AND EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefinePortion a
                                WHERE a.Company = p_company AND a.RecNo = p_portion AND a.TypePortion = 1)
                 GROUP BY d.RNDProject) v
          JOIN dbo.Tbl_Acc_DefineProject j ON j.Company = p_company AND j.RecNo = v.RNDProject),
    shares AS (
        SELECT s.Line, s.Col, s.Share
          FROM dbo.Fun_Cos_SpreadColumns((SELECT array_agg(t.Cost ORDER BY t.Col) FROM types t),
                                         (SELECT array_agg(r.Value ORDER BY r.Line) FROM receivers r)) s)
    SELECT r.RecNo, r.CodeProject, r.NameProject, r.Value, t.Col, t.RecNo, t.TypeName, t.Moein, t.Cost, s.Share
      FROM receivers r
      LEFT JOIN types t ON true
      LEFT JOIN shares s ON s.Line = r.Line AND s.Col = t.Col
     ORDER BY r.Line, t.Col;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ProjectShares(integer, integer, integer, integer, integer, smallint, smallint,
                                                    integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ProjectShares IS
    'A production department''s costs per type over its activities, four kinds. Called by TForm_Cos_CostSharingProject and its save.';
