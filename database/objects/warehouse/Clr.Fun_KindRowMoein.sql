-- The counter account a document row of kind p_kind takes from the maps (the automatic assignment and the
-- posting of a row given none read the same): the kind's fixed account when it has one above 0; else the
-- kind-map row of the item's groups (an item in no group: its inventory kind's, Clr.Fun_ObjectMapGroup) for
-- the row's project, then for its cost centre (their account in RNMoein1), then the group's own row of the
-- type of the row's cost centre before one for any type (the kind's column; then the lowest key).
-- Null when the kind has no such source or the maps give nothing.
CREATE OR REPLACE FUNCTION Clr.Fun_KindRowMoein(p_company integer, p_kind integer, p_formalkind integer,
                                                p_object integer, p_project integer, p_costcenter integer)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_source record;
BEGIN
    v_source := Clr.Fun_KindMoeinSource(p_kind, p_formalkind);
    IF v_source.Fix IS NOT NULL THEN
        RETURN (SELECT f.RNMoein FROM Tbl_Clr_DefineFixMoein f
                 WHERE f.Company = p_company AND f.RecNo = v_source.Fix AND f.RNMoein > 0);
    END IF;
    IF v_source.KindColumn IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT a.Moein
              FROM Tbl_Clr_CellarKindMoein m
             CROSS JOIN LATERAL (SELECT CASE WHEN m.RNProject IS NOT NULL OR m.RNCostCenter IS NOT NULL
                                             THEN m.RNMoein1
                                             ELSE Clr.Fun_KindMoeinColumn(m, v_source.KindColumn) END AS Moein) a
             WHERE m.Company = p_company AND m.KindOfService = 1
               AND m.RNGroup IN (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g
                                  WHERE g.Company = p_company AND g.RNObject = p_object
                                  UNION SELECT Clr.Fun_ObjectMapGroup(p_company, p_object))
               AND a.Moein > 0
               AND (m.RNProject IS NULL OR m.RNProject = p_project)
               AND (m.RNCostCenter IS NULL OR m.RNCostCenter = p_costcenter)
               -- A group row serves rows whose cost centre is of its type (none counts as production, 0),
               -- or any row when it names no type.
               AND (m.RNCostCenter IS NOT NULL OR m.RNProject IS NOT NULL OR coalesce(m.IndexTypeCostCenter, 3) = 3
                    OR m.IndexTypeCostCenter = coalesce((SELECT c.IndexTypeCostCenter FROM Tbl_Acc_DefineCostCenter c
                                                          WHERE c.Company = p_company AND c.RecNo = p_costcenter), 0))
             ORDER BY m.RNProject IS NOT NULL DESC, m.RNCostCenter IS NOT NULL DESC,
                      coalesce(m.IndexTypeCostCenter, 3) = 3, m.RecNo
             LIMIT 1);
END $$;

COMMENT ON FUNCTION Clr.Fun_KindRowMoein IS
    'The counter account of a warehouse document row from the maps by its kind; the contract is in the file''s head. Called by Clr.SP_AssignDocumentMoein and Clr.SP_CreateDocument.';
