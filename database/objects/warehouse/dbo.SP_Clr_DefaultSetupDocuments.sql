-- The default settings of the kinds a company lacks (matched by kind; existing rows keep their values),
-- then the kinds that copy the settings of another kind, each when the company has its source; returns how
-- many rows were added. The purchase invoice (1169) is written on the receipt: none, the receipt and the
-- order are its bases, the receipt its default. The settings window's default action asks for right 1240
-- through the table's rights.
CREATE OR REPLACE FUNCTION dbo.SP_Clr_DefaultSetupDocuments(p_company integer) RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_added integer;
    v_copied integer;
    v_copy record;
BEGIN
    INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, NameKind, NameCellar, KindCellar, Cellar, NameFormal,
                                        StateFormal, IndexBase, DefaultBase, CostCenter, Project)
    SELECT p_company, d.IndexKind, d.NameKind, d.NameCellar, d.KindCellar, d.Cellar, d.NameFormal, d.StateFormal,
           d.IndexBase, d.DefaultBase, d.CostCenter, d.CostCenter
      FROM (VALUES (1000, 'بدون مبنا', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1161, 'همه اسناد', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1163, 'درخواست کالا از انبار', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1166, 'سفارش خريد كالا', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (4001, 'دستور ساخت', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1162, 'سند کنترل و بازرسی', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, 'تحویل دهنده', '2,3', '1000', '1000', 0),
                       (1001, 'ابتدای دوره', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1002, 'رسيد خريد داخلي', 'انبار تحویل گیرنده', '1,2,3,4,6,7', 0, 'فروشنده', '2,3', '1000', '1000', 0),
                       (1003, 'رسيد خريد خارجي', 'انبار تحویل گیرنده', '1,2,3,4,6,7', 0, 'فروشنده', '2,3', '1000', '1000', 0),
                       (1004, 'رسيد دریافت نیمه ساخته', 'انبار كالاي نيمه ساخته', '5', 0, NULL, NULL, '1000', '1000', 1),
                       (1005, 'رسيد دریافت محصول از تولید', 'انبار محصول', '4', 0, NULL, NULL, '1000', '1000', 1),
                       (1006, 'رسيد دریافت امانی از دیگران', 'انبار كالاي اماني', '8', 0, 'امانت دهنده', '2,3', '1000', '1000', 0),
                       (1007, 'رسید انتقالی بین انبارها', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 1, 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', '1126', '1126', 0),
                       (1008, 'رسید تبدیل کالا', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1127', '1127', 0),
                       (1010, 'رسید ضایعات از تولید', 'انبار ضایعات', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1011, 'رسید ضایعات از انبار', 'انبار ضایعات', '1,2,3,4,5,6,7,8', 1, 'انبار کالای سالم', '1,2,3,4,5,6,7,8', '1129', '1129', 0),
                       (1012, 'رسيد اضافات انبارگرداني', 'انبار شمارش شده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1081, 'حواله برگشت از خرید داخلی', 'انبار تحویل دهنده', '1,2,3,4,6,7', 0, 'فروشنده', '2,3', '1000,1002', '1000', 0),
                       (1082, 'حواله برگشت از خرید خارجی', 'انبار تحویل دهنده', '1,2,3,4,6,7', 0, 'فروشنده', '2,3', '1000,1003', '1000', 0),
                       (1091, 'برگشت از خرید خدمات داخلی', 'انبار تحویل دهنده', '1,2,3,4,6,7', 0, 'فروشنده', '2,3', '1000,1002', '1000', 0),
                       (1092, 'برگشت از خرید خدمات خارجی', 'انبار تحویل دهنده', '1,2,3,4,6,7', 0, 'فروشنده', '2,3', '1000,1003', '1000', 0),
                       (1083, 'حواله برگشت از،دریافت نیمه ساخته', 'انبار تحویل دهنده', '5', 0, NULL, NULL, '1000,1004', '1000', 1),
                       (1084, 'حواله برگشت از،دریافت محصول از تولید', 'انبار تحویل دهنده', '4', 0, NULL, NULL, '1000,1005', '1000', 1),
                       (1045, 'برگشت امانی ما نزد دیگران', 'انبار تحویل گیرنده', '8', 0, 'امانت گیرنده', '2,3', '1000,1125', '1000', 0),
                       (1121, 'حواله مصرف تولید', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1122, 'حواله مصرف عمومی', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1135, 'حواله مصرف دارایی ثابت', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1136, 'حواله مصرف خدمات', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1123, 'حواله ارسال نیمه ساخته', 'انبار تحویل دهنده', '5', 0, NULL, NULL, '1000', '1000', 1),
                       (1124, 'حواله تحویل فروش کالا', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, 'خریدار', '2,3', '1000', '1000', 0),
                       (1125, 'حواله ارسال امانی ما نزد دیگران', 'انبار تحویل دهنده', '8', 0, 'امانت گیرنده', '2,3', '1000', '1000', 0),
                       (1126, 'حواله انتقالی بین انبارها', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 1, 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', '1000', '1000', 0),
                       (1127, 'حواله تبدیل کالا', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1129, 'حواله ضایعات از انبار', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 1, 'انبار ضایعات', '1,2,3,4,5,6,7,8', '1000', '1000', 0),
                       (1130, 'حواله فروش ضایعات', 'انبار ضایعات', '1,2,3,4,5,6,7,8', 0, 'خریدار', '2,3', '1000', '1000', 0),
                       (1131, 'حواله بازیافت ضایعات', 'انبار ضایعات', '1,2,3,4,5,6,7,8', 1, 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', '1000', '1000', 0),
                       (1132, 'حواله تحویل دارایی ثابت', 'انبار تحویل دهنده', '6', 0, NULL, NULL, '1000,1163', '1000', 1),
                       (1133, 'حواله کسری انبار گردانی', 'انبار شمارش شده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1160, 'پایان دوره', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1041, 'برگشت از مصرف تولید', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000,1121', '1000', 1),
                       (1042, 'برگشت از مصرف عمومی', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000,1122', '1000', 1),
                       (1043, 'برگشت از ارسال نیمه ساخته', 'انبار كالاي نيمه ساخته', '5', 0, NULL, NULL, '1000,1123', '1000', 1),
                       (1044, 'برگشت از تحویل فروش', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, 'خریدار', '2,3', '1000,1124', '1000', 0),
                       (1085, 'حواله برگشت امانی دیگران نزد ما', 'انبار كالاي اماني', '8', 0, 'امانت دهنده', '2,3', '1000,1045', '1000', 0))
           AS d(IndexKind, NameKind, NameCellar, KindCellar, Cellar, NameFormal, StateFormal, IndexBase, DefaultBase,
                CostCenter)
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments s WHERE s.Company = p_company AND s.IndexKind = d.IndexKind);
    GET DIAGNOSTICS v_added = ROW_COUNT;
    -- The order matters: a copy may be the source of a later one (1167 of 1002, then 1169 of 1167).
    FOR v_copy IN
        SELECT * FROM (VALUES (1, 1165, NULL::integer, NULL::varchar), (2, 1013, 1002, NULL), (3, 1167, 1002, NULL),
                              (4, 1168, 1002, NULL), (5, 1014, 1003, NULL), (6, 4002, 4001, NULL),
                              (7, 1169, 1167, '1,2,3,4,7'), (8, 1171, 1165, NULL), (9, 1172, 1002, NULL),
                              (10, 1170, 1167, '1,2,3,4,7'), (11, 4003, 1002, NULL), (12, 1134, 1127, NULL),
                              (13, 1015, 1008, NULL), (14, 1016, 1001, NULL), (15, 1017, 1002, NULL),
                              (16, 4004, 4002, NULL)) AS c(Step, IndexKind, Source, KindCellar)
         ORDER BY c.Step
    LOOP
        INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, NameKind, NameCellar, KindCellar, Cellar, NameFormal,
                                            StateFormal, IndexBase, DefaultBase, PrDate, ExDate, RowReceipt,
                                            RowFormal, RowMoein, CostCenter, Project, RowCostCenter, RowProject,
                                            RowSerial, CodeSpecial, DocumentSpecies, SaveObjectDetails)
        SELECT p_company, v_copy.IndexKind, Clr.Fun_DefaultKindName(v_copy.IndexKind), s.NameCellar,
               coalesce(v_copy.KindCellar, s.KindCellar), s.Cellar,
               CASE WHEN v_copy.IndexKind = 1169 THEN 'فروشنده' ELSE s.NameFormal END, s.StateFormal,
               CASE WHEN v_copy.IndexKind = 1169 THEN '1000,1002,1166' ELSE s.IndexBase END,
               CASE WHEN v_copy.IndexKind = 1169 THEN '1002' ELSE s.DefaultBase END, s.PrDate, s.ExDate,
               s.RowReceipt, s.RowFormal, s.RowMoein, s.CostCenter, s.Project, s.RowCostCenter, s.RowProject,
               s.RowSerial, s.CodeSpecial, s.DocumentSpecies, s.SaveObjectDetails
          FROM (SELECT 1) one
          LEFT JOIN Tbl_Clr_SetupDocuments s ON s.Company = p_company AND s.IndexKind = v_copy.Source
         WHERE (v_copy.Source IS NULL OR s.IndexKind IS NOT NULL)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments e
                            WHERE e.Company = p_company AND e.IndexKind = v_copy.IndexKind);
        GET DIAGNOSTICS v_copied = ROW_COUNT;
        v_added := v_added + v_copied;
    END LOOP;
    UPDATE Tbl_Clr_SetupDocuments s SET NameKind = 'ثبت سفارش'
     WHERE s.Company = p_company AND s.IndexKind = 1166 AND s.NameKind IS DISTINCT FROM 'ثبت سفارش';
    RETURN v_added;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_DefaultSetupDocuments(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Clr_DefaultSetupDocuments IS
    'Adds the default settings of the warehouse document kinds a company lacks; returns how many. Called by the warehouse patch, the new-company trigger and the settings window''s default action (under the caller''s rights).';
