-- The name of the system that made a voucher (its BuildID), as the voucher list and the turnover show it.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_BuildName(p_build integer)
RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT (CASE p_build WHEN 1 THEN 'سیستم خزانه داری' WHEN 2 THEN 'سیستم جامع حسابداری'
                         WHEN 3 THEN 'سیستم حقوق و تایم شیت' WHEN 4 THEN 'تدارکات و خرید کالا ،خدمات'
                         WHEN 5 THEN 'سیستم انبار و حسابداری انبار' WHEN 6 THEN 'سیستم فروش و حسابداری فروش'
                         WHEN 7 THEN 'سیستم اموال و دارايي ثابت' WHEN 8 THEN 'سیستم بهای تمام شده'
                         WHEN 9 THEN 'سیستم های جانبی' WHEN 10 THEN 'انتقال از شرکت عضو' END)::varchar(50)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_BuildName(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_BuildName IS
    'The name of the system that made a voucher. Used by dbo.VIEW_Acc_HeadDocumentAccounting and dbo.SP_Acc_AccountCircuit.';
