-- Deletes a row of a tag from the count sheet (right 1293, the same checks as saving count n): only a row
-- that another row of the tag repeats with its item and tag number (a further attribute variant), and not
-- one another count has counted; its counted attribute sets go with it.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteCountRow(p_header integer, p_count integer, p_row integer,
                                                 p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_row record;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM Clr.SP_CheckCountEditable(v_actor.Company, p_header, p_count);
    SELECT d.* INTO v_row FROM Tbl_Clr_DetailSupplyTag d
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header AND d.DRecNo = p_row;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ردیف شمارش در لیست این شمارش نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag o
                    WHERE o.Company = v_row.Company AND o.RefRecNo = p_header AND o.DRecNo <> p_row
                      AND o.RNObject = v_row.RNObject AND o.Tag = v_row.Tag) THEN
        RAISE EXCEPTION 'کالای تگ صادر شده را نمی توان حذف کرد' USING ERRCODE = 'check_violation';
    END IF;
    IF (p_count <> 1 AND (v_row.PriValue1 IS NOT NULL OR v_row.ForValue1 IS NOT NULL))
       OR (p_count <> 2 AND (v_row.PriValue2 IS NOT NULL OR v_row.ForValue2 IS NOT NULL))
       OR (p_count <> 3 AND (v_row.PriValue3 IS NOT NULL OR v_row.ForValue3 IS NOT NULL)) THEN
        RAISE EXCEPTION 'ردیف در شمارش دیگری شمارش شده است و حذف نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Clr.Tbl_DetailDocumentSpecial s
     WHERE s.Company = v_row.Company AND s.TagSystem = 4 AND s.RefDRecNoTag = p_row;
    DELETE FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_row.Company AND d.DRecNo = p_row;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteCountRow(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteCountRow(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteCountRow IS
    'Deletes a repeated attribute variant row of a stock-taking tag. Called by the count sheet.';
