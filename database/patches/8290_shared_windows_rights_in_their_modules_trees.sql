-- Windows of the warehouse and sales that other modules' menus open ask rights that hang under the
-- warehouse's or sales' tree only: the edit and delete of items and inventory kinds, the warehouses, the
-- units' delete, the automatic documents' settings and the specials (purchasing), the price declarations
-- (the warehouse's own declaration window) and the commission periods (cars). A user given the opening
-- module's tree could open each window and do none of it. Twins stand under the module's shared forms, beside
-- the twins of the same window's other rights.
SELECT Main.SP_AddRights('[[21876, 21822, "ويرايش", 4], [21877, 21822, "حذف", 4],
                           [21878, 21832, "ويرايش", 4], [21879, 21832, "حذف", 4],

                           [20463, 20413, "ويرايش", 4], [20464, 20413, "حذف", 4],
                           [20465, 20440, "ايجاد", 5], [20466, 20440, "ويرايش", 4], [20467, 20440, "حذف", 4],
                           [20468, 20415, "حذف", 4],
                           [20469, 20420, "ويرايش", 4], [20470, 20420, "حذف", 4],

                           [20863, 20807, "حذف", 4],
                           [20864, 20811, "ويرايش", 4], [20865, 20811, "حذف", 4],
                           [20866, 20842, "ايجاد", 5], [20867, 20842, "ويرايش", 4], [20868, 20842, "حذف", 4],
                           [20869, 20844, "جديد", 5], [20870, 20844, "ويرايش", 4], [20871, 20844, "حذف", 4],

                           [21452, 21409, "ويرايش", 4], [21453, 21409, "حذف", 4],

                           [21649, 21607, "ويرايش", 4], [21650, 21607, "حذف", 4],

                           [22641, 22606, "ويرايش", 4], [22642, 22606, "حذف", 4],
                           [22643, 22626, "اضافه", 5], [22644, 22626, "ويرايش", 4], [22645, 22626, "حذف", 4],

                           [20226, 20200, "اعلاميه قيمت (فروش)", null],
                           [20227, 20226, "ايجاد", 5], [20228, 20226, "ويرايش", 4], [20229, 20226, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (1020, 21876, NULL), (1021, 21877, NULL), (1033, 21878, NULL), (1034, 21879, NULL),
       (1020, 20463, NULL), (1021, 20464, NULL), (1023, 20465, NULL), (1024, 20466, NULL), (1025, 20467, NULL),
       (1030, 20468, NULL), (1033, 20469, NULL), (1034, 20470, NULL),
       (1030, 20863, NULL), (1033, 20864, NULL), (1034, 20865, NULL), (1321, 20866, NULL), (1322, 20867, NULL),
       (1323, 20868, NULL), (1345, 20869, NULL), (1346, 20870, NULL), (1347, 20871, NULL),
       (1033, 21452, NULL), (1034, 21453, NULL),
       (1033, 21649, NULL), (1034, 21650, NULL),
       (1033, 22641, NULL), (1034, 22642, NULL), (3155, 22643, NULL), (3156, 22644, NULL), (3157, 22645, NULL),
       (3116, 20227, NULL), (3117, 20228, NULL), (3181, 20229, NULL)
ON CONFLICT DO NOTHING;
