"""Building blocks of the invented article bodies, in English and Simplified Chinese.

Texts carry slots that generate.py fills with the same values in both languages: {place} a town,
{person} a resident, {expert} someone who studies the subject, {n} a number, {day} a weekday,
{month} a month. Each English text has its Chinese counterpart at the same position.
"""

PLACES = [
    ("Larkmoor", "云雀沼"), ("Eastwick Bay", "东威克湾"), ("Port Calloway", "卡洛威港"), ("Vellin", "维林"),
    ("Northmere", "北湖"), ("Saltmarsh", "盐沼镇"), ("Kestrel Island", "隼岛"), ("Brightwater", "明水市"),
    ("Oldbridge", "旧桥镇"), ("Fenwick", "芬威克"), ("Tessaly", "特萨利"), ("Duneholm", "沙丘镇"),
    ("Highcairn", "高岩"), ("the Marrow Hills", "马罗丘陵"), ("the Ardenne Valley", "阿登谷"),
]

PEOPLE = [
    ("Mira Castell", "米拉·卡斯特尔"), ("Tomas Wendt", "托马斯·温特"), ("Ada Lindqvist", "阿达·林奎斯特"),
    ("Jonah Peel", "乔纳·皮尔"), ("Ines Marlow", "伊内丝·马洛"), ("Ravi Okafor", "拉维·奥卡福"),
    ("Lena Brook", "莱娜·布鲁克"), ("Owen Hartley", "欧文·哈特利"), ("Suki Tarrant", "苏琪·塔兰特"),
    ("Felix Amari", "费利克斯·阿马里"), ("Nora Quill", "诺拉·奎尔"), ("Hal Becket", "哈尔·贝克特"),
]

DAYS = [("Monday", "周一"), ("Tuesday", "周二"), ("Wednesday", "周三"), ("Thursday", "周四"),
        ("Friday", "周五"), ("Saturday", "周六"), ("Sunday", "周日")]

MONTHS = [("March", "三月"), ("April", "四月"), ("May", "五月"), ("June", "六月"), ("September", "九月"),
          ("October", "十月"), ("November", "十一月")]

# Paragraphs that fit any story.
GENERAL = [
    ("The plan was discussed at an open meeting in {place} on {day}, where residents asked about timing, "
     "costs and who would look after the work once the first season is over.",
     "{day}，{place}召开了一次公开会议讨论这项计划，居民们询问了时间安排、费用，以及第一季结束后由谁负责后续工作。"),
    ("Organisers say they will publish a short report in {month}, with figures on use, comments from the "
     "public and a proposal for the next step.",
     "组织者表示，他们将在{month}发布一份简短报告，内容包括使用数据、公众意见以及下一步的建议。"),
    ("Several people who took part said they hoped the idea would spread to other towns, while others "
     "asked for more time to see how it works in practice.",
     "不少参与者希望这一做法能推广到其他城镇，也有人认为还需要更多时间观察它在实际中的效果。"),
    ("About {n} people have signed up so far, more than twice the number the organisers expected when "
     "they first put up posters around {place}.",
     "到目前为止已有大约{n}人报名，是组织者最初在{place}各处张贴海报时预计人数的两倍多。"),
    ("{person}, who has lived in {place} for most of their life, said the change was small but welcome: "
     "\"It is the kind of thing you notice every day.\"",
     "在{place}生活了大半辈子的{person}说，这个变化虽小却很受欢迎：“这是你每天都能感受到的事情。”"),
    ("The money came from a mix of small grants and local donations, and the accounts will be shown at "
     "the next public meeting.",
     "资金来自多笔小额拨款和本地捐款，账目将在下一次公开会议上公布。"),
    ("A similar project in a neighbouring town was paused last year, and the team says it has learned from "
     "the problems it ran into there.",
     "邻近一个城镇的类似项目去年曾被暂停，团队表示已经从那里遇到的问题中吸取了经验。"),
    ("Not everyone is convinced. A group of residents has asked for a review after the first {n} days, "
     "and the council has agreed to hold one.",
     "并非所有人都信服。一些居民要求在头{n}天之后进行评估，议会已同意举行评估。"),
]

# Paragraphs, headings, list items and a quote for each category.
BY_CATEGORY = {
    "world": {
        "paragraphs": [
            ("Officials from both sides met in {place} to sign the papers, after talks that began more than "
             "a year ago with a single shared spreadsheet.",
             "双方官员在{place}会面签署文件，谈判始于一年多以前，起初只是一份共享的电子表格。"),
            ("The agreement will be reviewed every {n} months, and either side may leave it with half a "
             "year's notice.",
             "该协议每{n}个月审查一次，任何一方提前半年通知即可退出。"),
            ("Travellers and traders are expected to feel the difference first, with shorter queues at the "
             "crossings on market days.",
             "预计旅客和商贩最先感受到变化，集市日口岸的排队时间将会缩短。"),
        ],
        "headings": [("What changes at the border", "边境有哪些变化"), ("The next round", "下一轮谈判")],
        "items": [("Shared data every hour", "每小时共享数据"), ("One form instead of three", "三张表格合为一张"),
                  ("A review every year", "每年审查一次"), ("Open to other neighbours", "向其他邻国开放")],
        "quote": ("\"We share a river, a coast and a market. Sharing the paperwork was the easy part,\" said {person}.",
                  "{person}说：“我们共享一条河、一段海岸和一个集市，共享文书工作反而是最容易的部分。”"),
        "table": (("Stage", "Date", "Status"), ("阶段", "日期", "状态"),
                  [(("Draft", "草案"), ("{month}", "{month}"), ("Done", "已完成")),
                   (("Signing", "签署"), ("{day}", "{day}"), ("Done", "已完成")),
                   (("Review", "审查"), ("Next year", "明年"), ("Planned", "计划中"))]),
    },
    "local": {
        "paragraphs": [
            ("Work started in {month} and was finished ahead of schedule, partly because volunteers turned "
             "up on weekends to help clear the site.",
             "工程于{month}开工并提前完成，部分原因是志愿者们周末赶来帮忙清理场地。"),
            ("Neighbours on the street say they were asked early about noise and opening hours, and that "
             "most of their suggestions were taken up.",
             "这条街上的邻居们说，他们很早就被征询了关于噪音和开放时间的意见，大部分建议都被采纳了。"),
            ("The council will count visitors for the first {n} weeks before deciding whether to extend the "
             "opening hours.",
             "议会将在头{n}周统计来访人数，再决定是否延长开放时间。"),
        ],
        "headings": [("Opening hours", "开放时间"), ("How to get there", "交通方式")],
        "items": [("Open every day from eight", "每天八点开放"), ("Step-free entrance", "无台阶入口"),
                  ("Bicycle parking by the gate", "大门旁设有自行车停放处"), ("Dogs on a lead welcome", "欢迎拴绳的狗")],
        "quote": ("\"It used to be the place you walked past quickly. Now people stop and talk,\" said {person}.",
                  "{person}说：“以前大家都是匆匆走过这里，现在人们会停下来聊天。”"),
        "table": (("Day", "Opens", "Closes"), ("日期", "开门", "关门"),
                  [(("Weekdays", "工作日"), ("08:00", "08:00"), ("20:00", "20:00")),
                   (("Saturday", "周六"), ("09:00", "09:00"), ("22:00", "22:00")),
                   (("Sunday", "周日"), ("10:00", "10:00"), ("18:00", "18:00"))]),
    },
    "business": {
        "paragraphs": [
            ("The firms involved employ about {n} people between them, most of them in family businesses "
             "that have traded in {place} for generations.",
             "参与的企业共雇用约{n}人，其中大多数是在{place}经营了几代人的家族企业。"),
            ("Owners say the savings will go into wages and repairs rather than lower prices, at least for "
             "the first year.",
             "店主们表示，至少在第一年，省下的钱将用于工资和维修，而不是降价。"),
            ("A local bank has offered small loans on easy terms to shops that want to join later in the "
             "year.",
             "一家本地银行为打算在今年晚些时候加入的店铺提供条件宽松的小额贷款。"),
        ],
        "headings": [("The numbers", "数据"), ("Who can join", "谁可以加入")],
        "items": [("Shared buying", "联合采购"), ("Shared delivery", "共同配送"),
                  ("One account for all members", "所有成员共用一个账户"), ("Open books", "账目公开")],
        "quote": ("\"On our own we were too small to be heard. Together we get a fair price,\" said {person}.",
                  "{person}说：“单打独斗时我们太小，没人理会；联合起来就能拿到公道的价格。”"),
        "table": (("Quarter", "Members", "Savings"), ("季度", "成员", "节省"),
                  [(("First", "第一季度"), ("12", "12"), ("4%", "4%")),
                   (("Second", "第二季度"), ("21", "21"), ("6%", "6%")),
                   (("Third", "第三季度"), ("{n}", "{n}"), ("7%", "7%"))]),
    },
    "technology": {
        "paragraphs": [
            ("The software is published under an open licence, so other towns can copy it and change it to "
             "suit their own needs.",
             "该软件以开放许可证发布，其他城镇可以复制并按自己的需要修改。"),
            ("Testers in {place} reported {n} problems in the first month, most of them small, and all but a "
             "few have since been fixed.",
             "{place}的测试者在第一个月报告了{n}个问题，大多是小问题，除少数几个外都已修复。"),
            ("The designers say the hardest part was making the device simple enough that nobody needs to "
             "read a manual.",
             "设计者说，最难的是让设备足够简单，任何人都不需要看说明书。"),
        ],
        "headings": [("How it works", "工作原理"), ("What comes next", "下一步")],
        "items": [("Works without an internet connection", "无需联网即可使用"), ("Parts held by screws, not glue", "部件用螺丝固定而非胶水"),
                  ("Source code published", "源代码公开"), ("Data stays on the device", "数据留在设备上")],
        "quote": ("\"If you can open it, you can fix it, and if you can fix it, you keep it,\" said {expert}.",
                  "{expert}说：“能打开就能修，能修就能一直用下去。”"),
        "table": (("Version", "Year", "Repair score"), ("版本", "年份", "可维修评分"),
                  [(("First", "第一代"), ("2019", "2019"), ("7/10", "7/10")),
                   (("Second", "第二代"), ("2022", "2022"), ("8/10", "8/10")),
                   (("Third", "第三代"), ("2025", "2025"), ("10/10", "10/10"))]),
    },
    "science": {
        "paragraphs": [
            ("The team collected measurements for {n} nights in a row, checking each one by hand before it "
             "went into the shared record.",
             "研究小组连续{n}个夜晚收集测量数据，每一条在录入共享记录前都经过人工核对。"),
            ("{expert}, who led the work, said the result was a surprise and that the team would repeat the "
             "measurements next season to be sure.",
             "领导这项研究的{expert}说，这个结果出人意料，团队下一季将重复测量以确认。"),
            ("All of the data and the methods used to collect it have been published so that other groups "
             "can check the findings.",
             "所有数据及其采集方法都已公开，以便其他团队核查这些发现。"),
        ],
        "headings": [("The method", "研究方法"), ("Open questions", "尚未解答的问题")],
        "items": [("Measurements checked by hand", "测量数据人工核对"), ("Data published in full", "数据全部公开"),
                  ("Repeated next season", "下一季重复测量"), ("Samples kept for other labs", "样本留给其他实验室")],
        "quote": ("\"Nature keeps the best surprises for the people who look patiently,\" said {expert}.",
                  "{expert}说：“大自然把最好的惊喜留给耐心观察的人。”"),
        "table": (("Site", "Samples", "Result"), ("地点", "样本", "结果"),
                  [(("North", "北区"), ("{n}", "{n}"), ("Higher", "偏高")),
                   (("Centre", "中区"), ("88", "88"), ("As expected", "符合预期")),
                   (("South", "南区"), ("64", "64"), ("Lower", "偏低"))]),
    },
    "society": {
        "paragraphs": [
            ("The scheme relies on about {n} volunteers, who give a few hours a week and are trained before "
             "they start.",
             "这项计划依靠大约{n}名志愿者，他们每周抽出几个小时，上岗前都接受过培训。"),
            ("Charities in {place} say demand has grown steadily, especially in the winter months when "
             "heating bills rise.",
             "{place}的慈善机构说，需求一直在稳步增长，尤其是在取暖费用上涨的冬季。"),
            ("Anyone who wants to help can sign up at the library desk or by leaving a note at the community "
             "centre.",
             "任何想帮忙的人都可以在图书馆服务台报名，或在社区中心留下便条。"),
        ],
        "headings": [("How to take part", "如何参与"), ("Who it helps", "受益人群")],
        "items": [("No forms to fill in", "无需填写表格"), ("Open to every age", "各年龄段均可参加"),
                  ("Training for volunteers", "志愿者培训"), ("Free of charge", "完全免费")],
        "quote": ("\"Most people want to help. They just need to be asked at the right moment,\" said {person}.",
                  "{person}说：“大多数人都愿意帮忙，只是需要在合适的时候开口请他们。”"),
        "table": (("Month", "Volunteers", "Visits"), ("月份", "志愿者", "服务人次"),
                  [(("{month}", "{month}"), ("{n}", "{n}"), ("410", "410")),
                   (("Next", "下月"), ("75", "75"), ("480", "480")),
                   (("After", "再下月"), ("90", "90"), ("530", "530"))]),
    },
    "culture": {
        "paragraphs": [
            ("The collection includes about {n} pieces, many of which have not been seen in public for "
             "decades.",
             "这批藏品约有{n}件，其中许多已有几十年没有公开展出。"),
            ("Curators in {place} worked with local families to write the labels, so each object is "
             "described in the words of the people who used it.",
             "{place}的策展人与本地家庭合作撰写说明牌，每件物品都用当年使用者的话来介绍。"),
            ("Entry is free on the first {day} of every month, and tours in simple language are offered "
             "every afternoon.",
             "每月第一个{day}免费入场，每天下午都有通俗易懂的讲解导览。"),
        ],
        "headings": [("Inside the collection", "藏品一览"), ("Visiting", "参观信息")],
        "items": [("Free entry once a month", "每月一次免费入场"), ("Tours every afternoon", "每天下午有导览"),
                  ("Labels written with local families", "说明牌由本地家庭参与撰写"), ("Quiet hour on Sundays", "周日设安静时段")],
        "quote": ("\"Every object here was once part of someone's ordinary day,\" said {expert}.",
                  "{expert}说：“这里的每件物品都曾是某个人平凡日子的一部分。”"),
        "table": (("Room", "Theme", "Objects"), ("展厅", "主题", "展品"),
                  [(("One", "一号"), ("Harbour", "港口"), ("{n}", "{n}")),
                   (("Two", "二号"), ("Kitchen", "厨房"), ("52", "52")),
                   (("Three", "三号"), ("Workshop", "工坊"), ("37", "37"))]),
    },
    "entertainment": {
        "paragraphs": [
            ("Tickets for the first {n} shows sold out within a day, and extra dates have been added for the "
             "autumn.",
             "前{n}场演出的门票一天内售罄，秋季已加开场次。"),
            ("The cast and crew are mostly from {place}, and rehearsals took place in a school hall over the "
             "summer.",
             "演职人员大多来自{place}，整个夏天都在一所学校的礼堂里排练。"),
            ("Organisers kept prices low on purpose and set aside free seats for families who could not "
             "otherwise come.",
             "组织者有意压低票价，并为原本无法前来的家庭预留了免费座位。"),
        ],
        "headings": [("Dates and tickets", "日期与票务"), ("Behind the scenes", "幕后花絮")],
        "items": [("Free seats for families", "为家庭预留免费座位"), ("Shows every weekend", "每个周末都有演出"),
                  ("Subtitles on request", "可按需提供字幕"), ("Step-free venue", "场地无台阶")],
        "quote": ("\"We wanted a show that you could bring your grandmother and your toddler to,\" said {person}.",
                  "{person}说：“我们想做一场可以带着奶奶和小娃娃一起来看的演出。”"),
        "table": (("Date", "Venue", "Seats"), ("日期", "场地", "座位"),
                  [(("{day}", "{day}"), ("Town hall", "市政厅"), ("{n}", "{n}")),
                   (("Saturday", "周六"), ("Riverside", "河畔"), ("300", "300")),
                   (("Sunday", "周日"), ("School hall", "学校礼堂"), ("180", "180"))]),
    },
    "sports": {
        "paragraphs": [
            ("The club now has {n} members, up from a handful when it started training in a borrowed hall "
             "in {place}.",
             "俱乐部现在有{n}名成员，刚开始在{place}借来的场馆训练时只有寥寥几人。"),
            ("Coaches are all volunteers, and the club keeps its fees low so that nobody is turned away "
             "for the cost of kit.",
             "教练都是志愿者，俱乐部保持低收费，不让任何人因为买不起装备而被拒之门外。"),
            ("The next event takes place on a {day} in {month}, and newcomers are invited to watch before "
             "they decide to join.",
             "下一次活动定在{month}的一个{day}，欢迎新人先来观看再决定是否加入。"),
        ],
        "headings": [("Results", "比赛结果"), ("How to join", "如何加入")],
        "items": [("Kit can be borrowed", "可借用装备"), ("Sessions for beginners", "为初学者开设课程"),
                  ("Coaches are volunteers", "教练都是志愿者"), ("Low yearly fee", "年费低廉")],
        "quote": ("\"Winning is nice, but the best part is seeing someone finish who never thought they could,\" said {person}.",
                  "{person}说：“赢了固然好，但最棒的是看到一个从没想过自己能完成的人冲过终点。”"),
        "table": (("Team", "Played", "Points"), ("队伍", "场次", "积分"),
                  [(("Harbour", "海港队"), ("{n}", "{n}"), ("31", "31")),
                   (("Valley", "山谷队"), ("14", "14"), ("27", "27")),
                   (("Hill", "山丘队"), ("14", "14"), ("19", "19"))]),
    },
    "health": {
        "paragraphs": [
            ("The service saw {n} patients in its first month, many of whom had put off a visit because of "
             "the distance or the hours.",
             "这项服务第一个月接待了{n}名病人，其中许多人此前因为路远或时间不便而一再推迟就诊。"),
            ("Doctors in {place} say early visits make a real difference, because small problems are caught "
             "before they grow.",
             "{place}的医生说，及早就诊确实有帮助，因为小问题可以在变严重之前被发现。"),
            ("Appointments can be booked by phone or at the front desk, and no referral is needed.",
             "可以通过电话或在前台预约，无需转诊。"),
        ],
        "headings": [("Who can use it", "服务对象"), ("Booking", "预约方式")],
        "items": [("No referral needed", "无需转诊"), ("Evening appointments", "晚间门诊"),
                  ("Interpreters available", "提供翻译"), ("Free for children", "儿童免费")],
        "quote": ("\"People do not skip appointments because they do not care. They skip them because life gets in the way,\" said {expert}.",
                  "{expert}说：“人们错过预约并不是因为不在乎，而是因为生活总有各种事情。”"),
        "table": (("Week", "Patients", "Waiting time"), ("周次", "病人", "等候时间"),
                  [(("First", "第一周"), ("{n}", "{n}"), ("12 min", "12分钟")),
                   (("Second", "第二周"), ("58", "58"), ("10 min", "10分钟")),
                   (("Third", "第三周"), ("61", "61"), ("9 min", "9分钟"))]),
    },
}

# Captions of the figures in the article pages.
CAPTIONS = [
    ("A view of {place} on a {day} morning.", "{day}早晨的{place}。"),
    ("Volunteers at work in {place}.", "志愿者们在{place}工作。"),
    ("{person} at the opening in {month}.", "{person}出席{month}的启用仪式。"),
    ("The site before the work began.", "开工前的场地。"),
]

# Photo credit lines (the reader takes a short credit line under an image as its caption).
CREDITS = [("Photo: {publisher}", "图片来源：{publisher}")]

# The closing paragraph of every demo page: the page says what it is.
SAMPLE_NOTICE = (
    "This article is invented sample content from the HALCYRA demo server; its publisher, people and "
    "places do not exist.",
    "本文是 HALCYRA 演示服务器提供的虚构示例内容，其中的媒体、人物和地点均不存在。",
)

# Texts of the page furniture around the article (menus, boxes, footers), per language.
FURNITURE = {
    "en": {
        "home": "Home", "sections": ["World", "Local", "Business", "Technology", "Science", "Culture", "Sport"],
        "share": ["Share", "Email", "Copy link", "Print"], "newsletter": "Get the morning briefing in your inbox",
        "subscribe": "Sign up", "related": "Related stories", "comments": "Comments",
        "comment_lines": ["Great to see this happen at last.", "Will it run at weekends too?",
                          "We tried something similar years ago."],
        "footer": "Sample publisher. All names and stories on this site are invented.",
        "most_read": "Most read", "by": "By", "updated": "Updated", "read_more": "Read more",
        "video_intro": "Watch: a short film about the story.", "paywall": "Subscribe to keep reading",
        "paywall_note": "This story is for subscribers.",
        "cookie": "We use cookies to remember your settings.", "advert": "Advertisement",
    },
    "zh-Hans": {
        "home": "首页", "sections": ["国际", "本地", "财经", "科技", "科学", "文化", "体育"],
        "share": ["分享", "邮件", "复制链接", "打印"], "newsletter": "订阅早间简报，每天送到你的邮箱",
        "subscribe": "订阅", "related": "相关报道", "comments": "评论",
        "comment_lines": ["终于等到这一天了。", "周末也会开放吗？", "我们几年前也试过类似的做法。"],
        "footer": "示例媒体。本网站上的所有名称和报道均为虚构。",
        "most_read": "最多阅读", "by": "作者", "updated": "更新", "read_more": "阅读全文",
        "video_intro": "观看：关于这篇报道的短片。", "paywall": "订阅后继续阅读", "paywall_note": "本文仅限订阅用户阅读。",
        "cookie": "我们使用 Cookie 记住你的设置。", "advert": "广告",
    },
}
