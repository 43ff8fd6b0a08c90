-- The document list of the service purchase window: the session company's documents of kind p_kind in the
-- fiscal year p_year (its start date) that the session user may read (the issuers of
-- dbo.Fun_Buy_ViewableIssuers, as the tables' row security gives them), with the codes, names, users and
-- texts the window shows; StatusSend whether it was sent to a transfer file (dbo.SP_Buy_StampSent). A definer's function for the users' names, so it limits itself as the row
-- security limits the user; the total only with right 1063. p_filter: the advanced search as values, an
-- array of {"Field", "Low", "High", "Text", "Checked", "Chosen"} over the fields named below (any other is
-- refused); texts match as typed, anywhere in the column; Des, RNService and AdvertNo look at the rows.
-- No text of a caller becomes SQL.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_DocumentList(integer, text, jsonb);
CREATE FUNCTION dbo.Fun_Buy_DocumentList(p_kind integer, p_year text, p_filter jsonb DEFAULT NULL)
RETURNS TABLE (RecNo integer, Company integer, FiscalYear varchar, IndexDocument integer, DocumentNo integer,
               DayNo integer, DocumentDate varchar, NoDetection varchar, DateDetection varchar, IndexBase integer,
               Base varchar, RNFormal integer, RNGroupFormal integer, CodeFormal varchar, NameFormal varchar,
               RNCostCenter integer, RNGroupCostFormal integer, CodeCostCenter varchar, NameCostCenter varchar,
               RNProject integer, RNGroupProjectFormal integer, CodeProject varchar, NameProject varchar,
               TypeBase smallint, RefSale integer, RefDocument integer, AdvertNo varchar, Title varchar,
               SumPrice numeric, Tot numeric, IndexState smallint, State varchar, IssuantID integer,
               SeconderID integer, PricerID integer, Issuant varchar, Seconder varchar, Pricer varchar,
               AutoPrice smallint, FullDes text, System smallint, Selected smallint, Modifier varchar,
               ModifyTime varchar, StatusSend varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_issuers integer[] := dbo.Fun_Buy_ViewableIssuers();
    v_prices boolean := dbo.Fun_Buy_ServicePricesShown();
    f record;
    v_no_lo integer; v_no_hi integer; v_date_lo text; v_date_hi text; v_det_lo text; v_det_hi text;
    v_adv_lo bigint; v_adv_hi bigint; v_states integer[]; v_selected integer[]; v_formals integer[];
    v_services integer[]; v_centres integer[]; v_projects integer[];
    v_fulldes text; v_des text; v_nodetection text;
BEGIN
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    FOR f IN SELECT e ->> 'Field' AS Field, nullif(e ->> 'Low', '') AS Low, nullif(e ->> 'High', '') AS High,
                    nullif(e ->> 'Text', '') AS Txt,
                    (SELECT array_agg(t.v::integer) FROM jsonb_array_elements_text(
                         CASE WHEN jsonb_typeof(e -> 'Checked') = 'array' THEN e -> 'Checked' END) t(v)) AS Checked,
                    (SELECT array_agg(t.v::integer) FROM jsonb_array_elements_text(
                         CASE WHEN jsonb_typeof(e -> 'Chosen') = 'array' THEN e -> 'Chosen' END) t(v)) AS Chosen
               FROM jsonb_array_elements(CASE WHEN jsonb_typeof(p_filter) = 'array' THEN p_filter
                                              ELSE '[]'::jsonb END) e
    LOOP
        CASE f.Field
            WHEN 'DocumentNo' THEN v_no_lo := f.Low::integer; v_no_hi := f.High::integer;
            WHEN 'DocumentDate' THEN v_date_lo := f.Low; v_date_hi := f.High;
            WHEN 'DateDetection' THEN v_det_lo := f.Low; v_det_hi := f.High;
            WHEN 'AdvertNo' THEN v_adv_lo := f.Low::bigint; v_adv_hi := f.High::bigint;
            WHEN 'IndexState' THEN v_states := f.Checked;
            WHEN 'Selected' THEN v_selected := f.Checked;
            WHEN 'RNFormal' THEN v_formals := f.Chosen;
            WHEN 'RNService' THEN v_services := f.Chosen;
            WHEN 'RNCostCenter' THEN v_centres := f.Chosen;
            WHEN 'RNProject' THEN v_projects := f.Chosen;
            WHEN 'FullDes' THEN v_fulldes := lower(f.Txt);
            WHEN 'Des' THEN v_des := lower(f.Txt);
            WHEN 'NoDetection' THEN v_nodetection := lower(f.Txt);
            ELSE RAISE EXCEPTION 'unknown service purchase filter field %', f.Field
                     USING ERRCODE = 'invalid_parameter_value';
        END CASE;
    END LOOP;
    RETURN QUERY
    SELECT h.RecNo, h.Company, h.FiscalYear::varchar, h.IndexDocument, h.DocumentNo, h.DayNo,
           h.DocumentDate::varchar, h.NoDetection::varchar, h.DateDetection::varchar, h.IndexBase,
           (CASE WHEN h.IndexBase = 1000 THEN 'بدون مبنا' ELSE coalesce(k.NameKind, '') END)::varchar,
           h.RNFormal, h.RNGroupFormal, fo.CodeFormal::varchar, fo.NameFormal::varchar, h.RNCostCenter,
           h.RNGroupCostFormal, c.CodeCostCenter::varchar, c.NameCostCenter::varchar, h.RNProject,
           h.RNGroupProjectFormal, p.CodeProject::varchar, p.NameProject::varchar, h.TypeBase, h.RefSale,
           h.RefDocument,
           (CASE WHEN h.TypeBase = 1 THEN t.TreatyNo::text ELSE o.DocumentNo::text END)::varchar,
           (CASE WHEN h.TypeBase = 1 THEN t.Subject ELSE o.Title END)::varchar,
           CASE WHEN v_prices THEN h.SumPrice END,
           CASE WHEN v_prices THEN (SELECT sum(x.Tot) FROM Tbl_Buy_DetailDocument d
                                      JOIN Tbl_Buy_DetailPrice x ON x.Company = d.Company AND x.RefRecNo = d.DRecNo
                                                                AND x.IndexKind = 2
                                     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo) END,
           h.IndexState,
           (CASE h.IndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده'
                              WHEN 5 THEN 'سند حسابداری' ELSE 'موقت' END)::varchar,
           h.IssuantID, h.SeconderID, h.PricerID, ui.UserName::varchar, us.UserName::varchar,
           up.UserName::varchar, h.AutoPrice, h.FullDes, h.System, h.Selected, h.ModifyUser::varchar,
           to_char(h.ModifyDate, 'YYYY/MM/DD HH24:MI')::varchar,
           (CASE WHEN h.RegistryKey IS NULL THEN 'ارسال نشده' ELSE 'ارسال شده' END)::varchar
      FROM Tbl_Buy_HeadDocument h
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexBase
      LEFT JOIN View_Acc_ListFormal fo ON fo.Company = h.Company AND fo.RecNo = h.RNFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RNProject
      LEFT JOIN Tbl_Buy_DefineTreaty t ON t.Company = h.Company AND t.RecNo = h.RefDocument
      LEFT JOIN Clr.Tbl_HeadOrderBuy o ON o.Company = h.Company AND o.RecNo = h.RefSale
      LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID
      LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID
      LEFT JOIN Tbl_Main_DefineUser up ON up.Company = h.Company AND up.UserID = h.PricerID
     WHERE h.Company = v_company AND h.IndexDocument = p_kind AND h.FiscalYear = p_year
       AND h.IssuantID = ANY (v_issuers)
       AND (v_no_lo IS NULL OR h.DocumentNo >= v_no_lo) AND (v_no_hi IS NULL OR h.DocumentNo <= v_no_hi)
       AND (v_date_lo IS NULL OR h.DocumentDate COLLATE "C" >= v_date_lo COLLATE "C")
       AND (v_date_hi IS NULL OR h.DocumentDate COLLATE "C" <= v_date_hi COLLATE "C")
       AND (v_det_lo IS NULL OR h.DateDetection COLLATE "C" >= v_det_lo COLLATE "C")
       AND (v_det_hi IS NULL OR h.DateDetection COLLATE "C" <= v_det_hi COLLATE "C")
       AND (v_states IS NULL OR h.IndexState = ANY (v_states))
       AND (v_selected IS NULL OR h.Selected = ANY (v_selected))
       AND (v_formals IS NULL OR h.RNFormal = ANY (v_formals))
       AND (v_centres IS NULL OR h.RNCostCenter = ANY (v_centres))
       AND (v_projects IS NULL OR h.RNProject = ANY (v_projects))
       AND (v_fulldes IS NULL OR strpos(lower(coalesce(h.FullDes, '')), v_fulldes) > 0)
       AND (v_nodetection IS NULL OR strpos(lower(coalesce(h.NoDetection, '')), v_nodetection) > 0)
       AND (v_des IS NULL AND v_services IS NULL AND v_adv_lo IS NULL AND v_adv_hi IS NULL
            OR EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                        WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                          AND (v_des IS NULL OR strpos(lower(coalesce(d.Des, '')), v_des) > 0)
                          AND (v_services IS NULL OR d.RNService = ANY (v_services))
                          AND (v_adv_lo IS NULL OR d.AdvertNo >= v_adv_lo)
                          AND (v_adv_hi IS NULL OR d.AdvertNo <= v_adv_hi)))
     ORDER BY h.DocumentDate, h.DayNo, h.DocumentNo, h.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_DocumentList(integer, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_DocumentList(integer, text, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_DocumentList IS
    'The service purchase window''s document list of a kind and fiscal year, as the session user may read it, under a structured filter.';
