-- The plaques behind rows of the asset review: for each key of p_rows at the level p_level, inside the
-- same filters, period and status as dbo.Fun_Ass_AssetPerusal, the assets it counts there, with the
-- review's amounts of each asset (its plaque level), what the asset is and where it stands now (its
-- highest-ranked state row), how it came in, where it last went (the kind of its latest operation above a
-- purchase) and its latest exit with the counter-party. The session's company only (p_company names it
-- for the installation's role alone); right 3630 (checked by the review).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_AssetCircuit(p_level text, p_filters integer[], p_rows integer[], p_start text,
                                                   p_end text, p_status boolean[] DEFAULT NULL,
                                                   p_company integer DEFAULT NULL)
RETURNS TABLE (RefRecNo integer, RefAsset integer, RNAsset integer, NameAsset varchar, NoPlaque varchar,
               NoSecPlaque varchar, ReceiptDate varchar, ExploitDate varchar, CalculationDate varchar,
               NameCreation varchar, CodeGroup varchar, NameGroup varchar, NameStyle text, NamePlace varchar,
               NameCostCenter varchar, NameResponsible varchar, NameGrantee varchar, NameProject varchar,
               EndStatus varchar, ExportNo integer, ExportDate varchar, ExportFormal varchar, StartTotal numeric,
               SumTotal numeric, SellTotal numeric, TransTotal numeric, EndTotal numeric, StartDep numeric,
               SumDep numeric, SellDep numeric, TransDep numeric, EndDep numeric, Paper numeric,
               YesterPaper numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_index integer := array_position(ARRAY['Kind', 'Group', 'Place', 'CostCenter', 'Responsible', 'Grantee',
                                            'Project', 'Plaque'], p_level);
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_filters integer[];
    v_row integer;
BEGIN
    IF v_index IS NULL THEN
        RAISE EXCEPTION 'review level %', p_level USING ERRCODE = 'invalid_parameter_value';
    END IF;
    FOREACH v_row IN ARRAY coalesce(p_rows, ARRAY[]::integer[]) LOOP
        v_filters := p_filters;
        v_filters[v_index] := v_row;
        RETURN QUERY
        SELECT v_row, r.RecNo, m.RecNo, d.NameAsset, m.NoPlaque, m.NoSecPlaque, d.ReceiptDate, d.ExploitDate,
               d.CalculationDate,
               (CASE h.IndexDocument WHEN 3500 THEN 'استقرار' WHEN 3501 THEN 'خريد'
                    WHEN 3502 THEN 'دريافت از انبار دارايي ثابت' WHEN 3503 THEN 'دريافت از انبار محصول'
                    WHEN 3504 THEN 'دريافت از شركت هاي گروه' END)::varchar,
               g.Code, g.Name, dbo.Fun_Ass_NameGroup(m.Company, m.RecNo, 2), pl.Name,
               (SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = m.Company AND f.RecNo = m.RNCostCenter),
               (SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = m.Company AND f.RecNo = m.RNResponsible),
               (SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = m.Company
                   AND f.RecNo = coalesce(m.RNGranteePersona, m.RNGranteeCompany)),
               (SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = m.Company AND f.RecNo = m.RNProject),
               (SELECT td.NameDocument FROM Tbl_Main_TableDocument td WHERE td.Company = m.Company
                   AND td.IndexDocument = pos.Kind AND pos.Kind > 3501),
               ex.DocumentNo, ex.OperativeDate,
               (SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = m.Company
                   AND f.RecNo = coalesce(ex.AccRNPersona, ex.AccRNCompany, ex.AccRNAccountBank, ex.AccRNOther,
                                          ex.AccRNCellar)),
               r.StartTotal, r.SumTotal, r.SellTotal, r.TransTotal, r.EndTotal, r.StartDep, r.SumDep, r.SellDep,
               r.TransDep, r.EndDep, r.Paper, r.YesterPaper
          FROM dbo.Fun_Ass_AssetPerusal('Plaque', v_filters, p_start, p_end, v_company, p_status) r
          JOIN Tbl_Ass_DetailAsset d ON d.Company = v_company AND d.DRecNo = r.RecNo
          JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN LATERAL (SELECT * FROM Tbl_Ass_AssetModify x WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo
                         ORDER BY x.Ranking DESC LIMIT 1) m ON true
          LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup
          LEFT JOIN Tbl_Ass_PlaceAsset pl ON pl.Company = m.Company AND pl.RecNo = m.RNPlace
          LEFT JOIN LATERAL dbo.Fun_Ass_Pos(d.Company, d.DRecNo, 0) pos ON true
          LEFT JOIN LATERAL (SELECT e.DocumentNo, e.OperativeDate, e.AccRNPersona, e.AccRNCompany, e.AccRNAccountBank,
                                    e.AccRNOther, e.AccRNCellar
                               FROM Tbl_Ass_DetailExport dx JOIN Tbl_Ass_HeadExport e ON e.Company = dx.Company
                                AND e.RecNo = dx.RefRecNo
                              WHERE dx.Company = d.Company AND dx.RNAsset = d.DRecNo
                              ORDER BY e.OperativeDate DESC, e.DayNo DESC LIMIT 1) ex ON true
         ORDER BY m.NoPlaque, r.RecNo;
    END LOOP;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_AssetCircuit(text, integer[], integer[], text, text, boolean[], integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_AssetCircuit IS
    'The plaques behind rows of the asset review with their amounts and descriptions. Called by TForm_Ass_AssetCircuit.';
