-- A statement's copy of the template tree: one item per template node it lacks, the columns copied, so
-- running it again adds only the nodes made since and never touches items already adjusted. The caller's
-- own rights and row security apply (a statement of a company not opened to the user is not found).
CREATE OR REPLACE FUNCTION Fin.SP_AddTemplateToItems(p_report integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_added integer;
BEGIN
    PERFORM 1 FROM Fin.Tbl_Report WHERE RecNo = p_report FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'صورت مالی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO Fin.Tbl_ReportItems (RefReport, RefTemplate, RefParent, RefData, Title, ListOrder, Active,
                                     TitleVisible, HasManualData, HasData, SummaryType, SummaryTitle,
                                     SummaryTitleVisible, HasSummaryUnderline, isNegative, PrevIsNegative, isNote)
    SELECT p_report, t.RecNo, t.RefParent, t.RefData, t.Title,
           t.ListOrder, t.Active, t.TitleVisible, t.HasManualData, t.HasData, t.SummaryType, t.SummaryTitle,
           t.SummaryTitleVisible, t.HasSummaryUnderline, t.isNegative, t.PrevIsNegative, t.isNote
      FROM Fin.Tbl_ReportTemplate t
     WHERE NOT EXISTS (SELECT 1 FROM Fin.Tbl_ReportItems i WHERE i.RefReport = p_report AND i.RefTemplate = t.RecNo)
    ON CONFLICT (RefReport, RefTemplate) DO NOTHING;
    GET DIAGNOSTICS v_added = ROW_COUNT;
    RETURN v_added;
END $$;
GRANT EXECUTE ON FUNCTION Fin.SP_AddTemplateToItems(integer) TO tarvanel_user;
COMMENT ON FUNCTION Fin.SP_AddTemplateToItems IS
    'Copies the template nodes a statement lacks into its items; returns how many. Called by the statement items window.';
